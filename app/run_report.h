#pragma once
// What a run reports at exit (--report json): one JSON object on stdout.
#include <string>
#include <utility>
#include <vector>

namespace wk::app {

// A flat JSON object writer; values keep the order they were added in.
class JsonObject {
 public:
  JsonObject& Add(const std::string& key, const std::string& text);
  JsonObject& Add(const std::string& key, const char* text) { return Add(key, std::string(text)); }
  JsonObject& Add(const std::string& key, double number);
  JsonObject& Add(const std::string& key, long long number);
  JsonObject& Add(const std::string& key, int number) { return Add(key, static_cast<long long>(number)); }
  JsonObject& Add(const std::string& key, bool flag);
  JsonObject& Add(const std::string& key, const JsonObject& object);
  JsonObject& AddNumbers(const std::string& key, const std::vector<double>& numbers);
  JsonObject& AddNull(const std::string& key);
  std::string str() const;

  static std::string Quote(const std::string& text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;  // key, encoded value
};

}  // namespace wk::app
