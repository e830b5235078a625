// SPDX-License-Identifier: MIT
// Start-up on a real X server: the player from its start to the first frame of its first page
// on the demo, beside an empty Qt window from its start to its first frame, in turn, run after
// run. Both mark that frame the same way (STORYPLAYER_FIRST_PAINT_FILE: written once the
// window system has the frame, see bare_window.cpp and player/start/main.cpp). Each program starts
// in a fresh folder; its peak memory so far is read at the mark, and it is then killed with its
// process group. The ratios are taken pair by pair.
//
// A second benchmark reads, once the first page's sound plays, the sound helper's memory and
// whether the reading process has mapped any media library; and the processor time the player
// takes while a finished page without sound waits, beside the bare window's.
//
// Run it on an X server: without DISPLAY it starts its own Xvfb,
//   build-sound/bench/start_up_bench
// or under xvfb-run:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build-sound/bench/start_up_bench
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
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr char kMark[] = "first-frame";

// A program started in a process group of its own (so its helpers go with it), waited for
// until it marks its first frame in `folder`.
class Program {
 public:
  Program(const std::string& program, const std::string& argument, const fs::path& folder) {
    const fs::path mark = folder / kMark;
    fs::remove(mark);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
      throw std::runtime_error("inotify on " + folder.string());
    }
    const Clock::time_point start = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      setenv("STORYPLAYER_FIRST_PAINT_FILE", mark.c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      if (argument.empty()) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    setpgid(pid_, pid_);
    alignas(inotify_event) char buffer[4096];
    const Clock::time_point deadline = start + std::chrono::seconds(60);
    while (firstFrame_ < 0 && Clock::now() < deadline) {
      pollfd p{watch, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; n > 0 && at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if (e->len > 0 && std::string(kMark) == e->name) {
          firstFrame_ = std::chrono::duration<double>(Clock::now() - start).count();
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    close(watch);
    if (firstFrame_ < 0) {
      Stop();
      throw std::runtime_error(program + " marked no first frame");
    }
  }
  ~Program() { Stop(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return pid_; }
  // Seconds from the start to the first frame.
  double FirstFrame() const { return firstFrame_; }

  // Kills the process group; the program's user and system seconds.
  double Stop() {
    if (pid_ <= 0) return cpu_;
    kill(-pid_, SIGKILL);
    rusage usage{};
    wait4(pid_, nullptr, 0, &usage);
    pid_ = 0;
    cpu_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return cpu_;
  }

 private:
  pid_t pid_ = 0;
  double firstFrame_ = -1;
  double cpu_ = 0;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A field of /proc/<pid>/status in MiB (VmHWM: the peak resident size so far).
double StatusMiB(pid_t pid, const std::string& field) {
  const std::string status = ReadAll("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find(field + ":");
  return at == std::string::npos ? 0 : std::stod(status.substr(at + field.size() + 1)) / 1024;
}

// User and system seconds the live process has taken.
double CpuSeconds(pid_t pid) {
  const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int k = 3; k <= 15 && fields >> field; ++k) {
    if (k >= 14) ticks += std::stod(field);  // utime, stime
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<pid_t> Children(pid_t pid) {
  std::vector<pid_t> children;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::istringstream list(ReadAll(task.path() / "children"));
    for (pid_t child; list >> child;) children.push_back(child);
  }
  return children;
}

bool MapsMediaLibraries(pid_t pid) {
  const std::string maps = ReadAll("/proc/" + std::to_string(pid) + "/maps");
  return maps.find("libgst") != std::string::npos ||
         maps.find("libQt6Multimedia") != std::string::npos ||
         maps.find("libLLVM") != std::string::npos;
}

// A fresh copy of the demo; `save` is its save.txt (empty: the first page).
fs::path FreshDemo(const fs::path& root, const std::string& save = {}) {
  const fs::path story = root / "demo";
  fs::remove_all(story);
  fs::copy(DEMO_DIR, story, fs::copy_options::recursive);
  std::ofstream(story / "save.txt", std::ios::binary) << save;
  return story;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string PlayerProgram() {
  // Another build of the player can be timed against the same yardstick.
  const char* other = getenv("START_UP_BENCH_PLAYER");
  return other != nullptr ? other : STORYPLAYER;
}

// A scratch folder with the reader's own data and settings in it, so no run sees another's.
fs::path Root() {
  const fs::path root = fs::temp_directory_path() / ("start_up_bench." + std::to_string(getpid()));
  fs::create_directories(root / "home");
  setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "home").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return root;
}

void StartToFirstFrame(benchmark::State& state) {
  const fs::path root = Root();
  std::vector<double> bare, player, ratio, bareCpu, playerCpu, cpuRatio, bareMiB, playerMiB,
      memoryRatio;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path story = FreshDemo(root);
    state.ResumeTiming();
    Program b(BARE_WINDOW, "", root);
    const double bMiB = StatusMiB(b.Pid(), "VmHWM");
    const double bCpu = b.Stop();
    Program p(PlayerProgram(), story.string(), root);
    const double pMiB = StatusMiB(p.Pid(), "VmHWM");
    const double pCpu = p.Stop();
    state.SetIterationTime(p.FirstFrame());
    bare.push_back(b.FirstFrame());
    player.push_back(p.FirstFrame());
    ratio.push_back(p.FirstFrame() / b.FirstFrame());
    bareCpu.push_back(bCpu);
    playerCpu.push_back(pCpu);
    cpuRatio.push_back(pCpu / bCpu);
    bareMiB.push_back(bMiB);
    playerMiB.push_back(pMiB);
    memoryRatio.push_back(pMiB / bMiB);
  }
  fs::remove_all(root);
  state.counters["bare_ms"] = Median(bare) * 1000;
  state.counters["player_ms"] = Median(player) * 1000;
  state.counters["ratio"] = Median(ratio);
  // On a busy machine the processor time is the steadier figure.
  state.counters["bare_cpu_ms"] = Median(bareCpu) * 1000;
  state.counters["player_cpu_ms"] = Median(playerCpu) * 1000;
  state.counters["cpu_ratio"] = Median(cpuRatio);
  state.counters["bare_MiB"] = Median(bareMiB);
  state.counters["player_MiB"] = Median(playerMiB);
  state.counters["memory_ratio"] = Median(memoryRatio);
}

// Processor seconds the live process takes over `seconds`.
double CpuOver(pid_t pid, int seconds) {
  const double before = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return CpuSeconds(pid) - before;
}

void SoundHelperAndIdlePage(benchmark::State& state) {
  const fs::path root = Root();
  for (auto _ : state) {
    {
      // The first page's sound: its helper starts after the first frame.
      Program p(PlayerProgram(), FreshDemo(root).string(), root);
      std::vector<pid_t> helpers;
      for (int k = 0; k < 100 && helpers.empty(); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        helpers = Children(p.Pid());
      }
      if (helpers.empty()) throw std::runtime_error("no sound helper");
      std::this_thread::sleep_for(std::chrono::seconds(2));
      state.counters["helper_MiB"] = StatusMiB(helpers.front(), "VmHWM");
      state.counters["player_with_sound_MiB"] = StatusMiB(p.Pid(), "VmHWM");
      state.counters["player_maps_media"] = MapsMediaLibraries(p.Pid()) ? 1 : 0;
    }
    {
      // The demo's page 7 stops the sound; its typewriter (some 150 letters at 50 ms) is done
      // long before the count starts.
      Program p(PlayerProgram(), FreshDemo(root, "7\r\n0\r\n0\r\n0\r\n\r\n\r\n").string(), root);
      std::this_thread::sleep_for(std::chrono::seconds(12));
      state.counters["player_idle_cpu_ms_per_3s"] = CpuOver(p.Pid(), 3) * 1000;
      state.counters["player_idle_children"] = static_cast<double>(Children(p.Pid()).size());
    }
    {
      Program b(BARE_WINDOW, "", root);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      state.counters["bare_idle_cpu_ms_per_3s"] = CpuOver(b.Pid(), 3) * 1000;
    }
  }
  fs::remove_all(root);
}

// An X server of its own, when none is given.
class XServer {
 public:
  XServer() {
    if (getenv("DISPLAY") != nullptr) return;
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number once it takes clients.
    std::string display;
    char c = 0;
    pollfd p{ready[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') display += c;
    close(ready[0]);
    if (display.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + display).c_str(), 1);
  }
  ~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace

BENCHMARK(StartToFirstFrame)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SoundHelperAndIdlePage)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const XServer display;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
