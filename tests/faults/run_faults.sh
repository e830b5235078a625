#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The authors' tools under failing system calls: each case must end with an exit status (never
# a signal, never a hang) and, where the tool gives up, a message on stderr. Faults come from
# strace (one call on one file, or every call of a kind) and from libfiu (every POSIX input and
# output call failing now and then).
#   tests/faults/run_faults.sh PLAYER [WORK_FOLDER]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
player="$(realpath "${1:?usage: run_faults.sh PLAYER [WORK_FOLDER]}")"
work="$(realpath -m "${2:-$(dirname "$player")/faults}")"
rm -rf "$work" && mkdir -p "$work"
demo="$work/demo"
cp -r "$root/stories/demo" "$demo"
limit=120
passed=0
failed=()

# run NAME STATUSES -- COMMAND...: STATUSES lists the exit statuses allowed ("0 1"); one that is
# not 0 must come with a message on stderr, unless STATUSES ends in "quiet" (stderr may fail
# too). Leaves $out, $err, $status, and $why: empty while the case holds.
run() {
  name=$1
  local statuses=$2
  shift 3
  out="$work/$name.out" err="$work/$name.err" why="" status=0
  timeout -k 5 "$limit" "$@" >"$out" 2>"$err" </dev/null || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    why="no end within ${limit}s"
  elif [ "$status" -gt 128 ]; then
    why="killed by signal $((status - 128))"
  elif ! [[ " $statuses " == *" $status "* ]]; then
    why="exit status $status, expected one of: ${statuses% quiet}"
  elif [ "$status" -ne 0 ] && ! [ -s "$err" ] && [[ "$statuses" != *quiet ]]; then
    why="exit status $status without a message on stderr"
  fi
}

# also WHY: the case fails for WHY, unless it has failed already.
also() { [ -n "$why" ] || why=$1; }

verdict() {
  if [ -z "$why" ]; then
    passed=$((passed + 1))
    echo "ok    $name"
  else
    failed+=("$name")
    echo "FAIL  $name: $why"
    sed -n '1,12s/^/      | /p' "$err"
  fi
}

# inject INJECTION: $strace runs a command with that fault, logging the injected calls to
# $log, so that a case whose fault never fired is caught.
inject() {
  log="$work/$1.strace"
  strace=(strace -f -qq -o "$log" -e trace="${2%%:*}" -e inject="$2")
}
fired() { grep -q INJECTED "$log" || also "the fault never fired"; }

# --check with a story file that cannot be opened or read: an error naming the file.
for file in operators.txt story.pas map.txt; do
  for fault in openat:error=EACCES read:error=EIO; do
    inject "check-$file-${fault%%:*}" "$fault"
    run "check-$file-${fault%%:*}" "1" -- "${strace[@]}" -P "$demo/$file" \
      -- "$player" --check "$demo"
    fired
    grep -qF "$file" "$out" "$err" || also "no message names $file"
    verdict
  done
done

# The play-test writes nothing: whatever its temporary folder is, it reports exactly what it
# reports without a fault.
playtest=(--playtest "$demo" --runs 40 --seed 5 --threads 2)
"$player" "${playtest[@]}" >"$work/playtest-expected.out" 2>/dev/null
same_report() {
  cmp -s "$work/playtest-expected.out" "$out" || also "the report differs from one without a fault"
}
touch "$work/plain-file"
run playtest-tmpdir-is-a-file "0" -- env TMPDIR="$work/plain-file" "$player" "${playtest[@]}"
same_report
verdict
run playtest-tmpdir-missing "0" -- env TMPDIR="$work/no/such/folder" "$player" "${playtest[@]}"
same_report
verdict

# A full temporary folder: a small file system, filled up, mounted in a namespace of this run
# alone; skipped where mounting is not allowed.
full="$work/full-tmp"
mkdir -p "$full"
if unshare --mount --propagation private mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  run playtest-tmpdir-full "0" -- unshare --mount --propagation private sh -c '
    mount -t tmpfs -o size=64k tmpfs "$0" || exit 3
    head -c 1M /dev/zero >"$0/filler" 2>/dev/null
    TMPDIR="$0" exec "$@"' "$full" "$player" "${playtest[@]}"
  same_report
  verdict
else
  echo "skip  playtest-tmpdir-full: mounting a file system is not allowed here"
fi

# Every write failing, the report's and the messages' own too: nothing can be said, but the
# play-test still ends, and its status says the report never arrived.
inject every-write write:error=ENOSPC
run playtest-every-write-fails "1 quiet" -- "${strace[@]}" -- "$player" "${playtest[@]}"
fired
verdict

# A report that cannot be written out (a full disk behind standard output) is a failure told
# on stderr, never a success.
run playtest-report-to-full-disk "1" -- bash -c 'exec "$@" >/dev/full' _ "$player" "${playtest[@]}"
verdict

# The graph's save. The folder's sync after the rename failing is at most a warning: the file
# is there, whole. The file's own sync before it failing leaves the old file as it was.
"$player" --graph "$demo" >"$work/graph-expected.dot" 2>/dev/null
printf 'old\n' >"$work/x.dot"
inject folder-sync fsync:error=EIO:when=2
run graph-folder-sync-fails "0" -- "${strace[@]}" -- "$player" --graph "$demo" -o "$work/x.dot"
fired
cmp -s "$work/graph-expected.dot" "$work/x.dot" || also "x.dot is not the whole graph"
verdict
printf 'old\n' >"$work/y.dot"
inject file-sync fsync:error=EIO:when=1
run graph-file-sync-fails "1" -- "${strace[@]}" -- "$player" --graph "$demo" -o "$work/y.dot"
fired
grep -qF y.dot "$err" || also "no message names y.dot"
[ "$(cat "$work/y.dot")" = old ] || also "y.dot was changed"
[ -z "$(find "$work" -maxdepth 1 -name '[xy].dot.*')" ] || also "a temporary file was left"
verdict

# Any input or output call failing now and then, with a fixed seed per run.
for seed in 1 2 3 4 5 6 7 8; do
  for command in check playtest; do
    args=(--check "$demo")
    [ "$command" = playtest ] && args=("${playtest[@]}")
    run "fiu-$command-$seed" "0 1 2 quiet" -- env FIU_PRNG_SEED="$seed" fiu-run -x -f "" \
      -c "enable_random name=posix/io/*,probability=0.05" "$player" "${args[@]}"
    verdict
  done
done

echo "faults: ${passed} passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
