// SPDX-License-Identifier: MIT
#pragma once

// Media files the tests write themselves, byte by byte.
#include <cstdint>
#include <string>

inline std::string LittleEndian(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A tenth of a second of silence: 8000 Hz, mono, 16 bits.
inline std::string Wav() {
  const uint32_t data = 1600;
  return "RIFF" + LittleEndian(36 + data, 4) + "WAVEfmt " + LittleEndian(16, 4) +
         LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(8000, 4) + LittleEndian(16000, 4) +
         LittleEndian(2, 2) + LittleEndian(16, 2) + "data" + LittleEndian(data, 4) +
         std::string(data, '\0');
}
