/*
 * Builds a JSON object as text. Each Add turns its value into JSON at once and stores it beside
 * its key, and str joins the pairs in the order they were added. Keys are not checked for repeats,
 * so adding one twice writes it twice.
 */
#include "run_report.h"

#include <cmath>
#include <cstdio>

namespace wk::app {

std::string JsonObject::Quote(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so UTF-8 bytes from 0x80 up don't become negative and pass for control characters
  // below 0x20.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);  // UTF-8 passes through unchanged
        }
    }
  }
  return out + "\"";
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& text) {
  fields_.emplace_back(key, Quote(text));
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, double number) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(number)) return AddNull(key);
  char buf[64];
  // Keeps six significant digits: 1234567 becomes 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", number);
  fields_.emplace_back(key, buf);
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, long long number) {
  fields_.emplace_back(key, std::to_string(number));
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, bool flag) {
  fields_.emplace_back(key, flag ? "true" : "false");
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const JsonObject& object) {
  // The nested object is written out now, so it must be filled before it is added.
  fields_.emplace_back(key, object.str());
  return *this;
}

JsonObject& JsonObject::AddNumbers(const std::string& key, const std::vector<double>& numbers) {
  std::string v = "[";
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i) v += ",";
    char buf[64];
    // A non-finite entry becomes 0, which keeps the array's length and positions.
    std::snprintf(buf, sizeof buf, "%.6g", std::isfinite(numbers[i]) ? numbers[i] : 0.0);
    v += buf;
  }
  fields_.emplace_back(key, v + "]");
  return *this;
}

JsonObject& JsonObject::AddNull(const std::string& key) {
  fields_.emplace_back(key, "null");
  return *this;
}

std::string JsonObject::str() const {
  std::string out = "{";
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i) out += ",";
    out += Quote(fields_[i].first) + ":" + fields_[i].second;
  }
  return out + "}";
}

}  // namespace wk::app
