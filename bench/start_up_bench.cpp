// Start-up: the player from its start to the first page saved on the demo, beside an empty
// Qt window from its start to its first paint, in turn, run after run. Each program is
// started in a fresh folder and killed once its file is there (watched with inotify), so
// both are measured the same way; the ratio is taken pair by pair.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Run {
  double wall = -1;  // seconds from the start until the file is there
  double cpu = 0;    // user and system seconds the program took up to its kill
};

// Starts program (with its one argument) and waits until a file named `name` is written in
// `folder`; the program is then killed with its process group.
Run UntilWritten(const std::string& program, const std::string& argument, const fs::path& folder,
                 const std::string& name) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    throw std::runtime_error("inotify on " + folder.string());
  }
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(child, child);
  Run run;
  alignas(inotify_event) char buffer[4096];
  const Clock::time_point deadline = start + std::chrono::seconds(60);
  while (run.wall < 0 && Clock::now() < deadline) {
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; n > 0 && at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      if (e->len > 0 && name == e->name) {
        run.wall = std::chrono::duration<double>(Clock::now() - start).count();
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  kill(-child, SIGKILL);
  rusage usage{};
  wait4(child, nullptr, 0, &usage);
  close(watch);
  if (run.wall < 0) throw std::runtime_error(program + " wrote no " + name);
  run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return run;
}

// A fresh copy of the demo without its save, so that the reading starts at the first page.
fs::path FreshDemo(const fs::path& root) {
  const fs::path story = root / "demo";
  fs::remove_all(story);
  fs::copy(DEMO_DIR, story, fs::copy_options::recursive);
  fs::remove(story / "save.txt");
  return story;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void StartToFirstPageSaved(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("start_up_bench." + std::to_string(getpid()));
  fs::create_directories(root);
  if (getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Another build of the player can be timed against the same yardstick.
  const char* other = getenv("START_UP_BENCH_PLAYER");
  const std::string player_program = other != nullptr ? other : STORYPLAYER;
  std::vector<double> bare, player, ratio, bareCpu, playerCpu, cpuRatio;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(root / "painted");
    const fs::path story = FreshDemo(root);
    state.ResumeTiming();
    const Run b = UntilWritten(BARE_WINDOW, (root / "painted").string(), root, "painted");
    const Run p = UntilWritten(player_program, story.string(), story, "save.txt");
    state.SetIterationTime(p.wall);
    bare.push_back(b.wall);
    player.push_back(p.wall);
    ratio.push_back(p.wall / b.wall);
    bareCpu.push_back(b.cpu);
    playerCpu.push_back(p.cpu);
    cpuRatio.push_back(p.cpu / b.cpu);
  }
  fs::remove_all(root);
  state.counters["bare_ms"] = Median(bare) * 1000;
  state.counters["player_ms"] = Median(player) * 1000;
  state.counters["ratio"] = Median(ratio);
  // On a busy machine the processor time is the steadier figure.
  state.counters["bare_cpu_ms"] = Median(bareCpu) * 1000;
  state.counters["player_cpu_ms"] = Median(playerCpu) * 1000;
  state.counters["cpu_ratio"] = Median(cpuRatio);
}

}  // namespace

BENCHMARK(StartToFirstPageSaved)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
