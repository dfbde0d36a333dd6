#pragma once
// The progress this run could not write: each save file that failed, with its reason. The game
// plays on with the progress in memory, and the program ends the run with a failure that names
// every file, so that a lost save is never silent.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace cb {

class UnsavedProgress {
 public:
  /// A file not written: "<file>: <what went wrong>"; told once however often it recurs.
  static void Report(std::string fileAndReason) {
    if (std::find(reports.begin(), reports.end(), fileAndReason) == reports.end())
      reports.push_back(std::move(fileAndReason));
  }
  static const std::vector<std::string>& Reports() { return reports; }
  /// Back to a fresh start (tests).
  static void Reset() { reports.clear(); }

 private:
  static inline std::vector<std::string> reports;
};

}  // namespace cb
