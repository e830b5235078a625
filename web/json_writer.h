// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds one JSON text. Keys and values go in the order written; the writer adds the commas
// and escapes every string, so a story's text can never break the text out of its quotes.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The next value's name, inside an object.
  JsonWriter& Key(std::string_view name);
  // UTF-8 text.
  JsonWriter& String(std::string_view text);
  JsonWriter& String(std::u16string_view text);
  JsonWriter& Int(int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& Text() const { return out_; }

 private:
  void BeforeValue();

  std::string out_;
  // For each open object or array: whether nothing is in it yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

// `text` as a JSON string with its quotes.
std::string JsonQuoted(std::string_view text);
