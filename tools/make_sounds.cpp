// SPDX-License-Identifier: MIT
// Writes the demo story's looping background sounds as small WAV files (mono, 16 bit,
// 11025 Hz). Each sound's end joins its start, since the player plays it again and again.
//
//   make_sounds <demo story dir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kPi = std::numbers::pi;

void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

void WriteWav(const std::string& file, const std::vector<double>& samples) {
  std::ofstream out(file, std::ios::binary);
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (double s : samples) {
    const double c = std::clamp(s, -1.0, 1.0);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32000))));
  }
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

// Blends the last `overlap` samples into the first ones and drops them, so the loop has no
// click where the end meets the start.
std::vector<double> Seamless(std::vector<double> s, size_t overlap) {
  const size_t n = s.size() - overlap;
  for (size_t i = 0; i < overlap; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(overlap);
    s[i] = s[i] * t + s[n + i] * (1 - t);
  }
  s.resize(n);
  return s;
}

// Wind in the trees: low-passed noise swelling and falling.
std::vector<double> Wind() {
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 1);
  const size_t total = kRate * 5 + kRate / 2;
  std::vector<double> s(total);
  double a = 0, b = 0;
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    a += 0.08 * (noise(rng) - a);
    b += 0.3 * (a - b);
    const double swell = 0.55 + 0.45 * std::sin(2 * kPi * t / 5.0);
    s[i] = b * 1.6 * swell;
  }
  return Seamless(s, kRate / 2);
}

// A quiet tune on a plucked string: A minor, eight notes of 0.6 s.
std::vector<double> Theme() {
  const double notes[] = {220.0, 261.63, 329.63, 440.0, 392.0, 329.63, 293.66, 246.94};
  const double length = 0.6;
  const size_t per = static_cast<size_t>(kRate * length);
  std::vector<double> s(per * 8, 0.0);
  for (int k = 0; k < 8; ++k) {
    // Each note rings on into the next ones, wrapping round to the start of the loop.
    for (size_t i = 0; i < per * 3; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::exp(-3.2 * t) * std::min(1.0, t * 200);
      const double f = notes[k];
      const double v = env * (0.5 * std::sin(2 * kPi * f * t) + 0.2 * std::sin(4 * kPi * f * t) +
                              0.08 * std::sin(6 * kPi * f * t));
      s[(k * per + i) % s.size()] += 0.45 * v;
    }
  }
  return s;
}

// A cave: a low hum and water dripping.
std::vector<double> Cave() {
  const size_t total = kRate * 4;
  std::vector<double> s(total);
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tremolo = 0.7 + 0.3 * std::sin(2 * kPi * t / 2.0);
    s[i] = tremolo * (0.25 * std::sin(2 * kPi * 55 * t) + 0.12 * std::sin(2 * kPi * 82.5 * t));
  }
  for (double at : {0.4, 1.7, 2.3, 3.4}) {
    const size_t start = static_cast<size_t>(at * kRate);
    for (size_t i = 0; i < kRate / 4 && start + i < total; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double f = 1400 - 2000 * t;
      s[start + i] += 0.35 * std::exp(-22 * t) * std::sin(2 * kPi * f * t);
    }
  }
  return s;
}

// Drops falling into still water, far apart, in an echoing vault.
std::vector<double> Drops() {
  const size_t total = kRate * 5;
  std::vector<double> s(total, 0.0);
  for (double at : {0.3, 1.4, 1.9, 3.1, 4.2}) {
    const size_t start = static_cast<size_t>(at * kRate);
    // The drop, then two fainter echoes.
    for (int echo = 0; echo < 3; ++echo) {
      const size_t from = start + static_cast<size_t>(echo * 0.18 * kRate);
      const double gain = 0.4 * std::pow(0.35, echo);
      for (size_t i = 0; i < kRate / 3; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 900 + 1500 * t;
        s[(from + i) % total] += gain * std::exp(-18 * t) * std::sin(2 * kPi * f * t);
      }
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <demo story dir>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  WriteWav(dir + "wind.wav", Wind());
  WriteWav(dir + "theme.wav", Theme());
  WriteWav(dir + "cave.wav", Cave());
  WriteWav(dir + "well/drops.wav", Drops());  // the second story's folder
  return 0;
}
