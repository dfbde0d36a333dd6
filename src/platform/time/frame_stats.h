#pragma once
// A timing record of a run, frame by frame and per scene: how long the logic, the drawing and
// the whole frame took (p50, p99 and the worst), and the most memory the process held while
// the scene ran. Written as a table at the end of the run (--frame-stats FILE).

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace cb {

class FrameStats {
 public:
  /// One frame of `scene`: seconds of logic, of drawing (0 when it was not drawn) and of the
  /// whole frame's work (events, logic, drawing, presenting; not the wait for the display).
  void Record(const std::string& scene, double update, double draw, double frame);

  /// The record as a table, one row per scene in the order they were first seen, then the run.
  std::string Table() const;
  /// Writes Table() to `file`; false with `error` naming the file and the cause.
  bool Write(const std::filesystem::path& file, std::string* error) const;

  /// Bytes the process holds in memory now (its resident set); 0 where that can't be read.
  static std::size_t ResidentBytes();

 private:
  struct Scene {
    std::string name;
    std::vector<float> update, draw, frame;
    std::size_t peakResident = 0;
    /// The run's frame number of the slowest frame, and its seconds.
    std::size_t slowestFrame = 0;
    double slowest = 0;
  };
  Scene& SceneNamed(const std::string& name);

  std::vector<Scene> scenes;
  std::size_t frames = 0;
};

}  // namespace cb
