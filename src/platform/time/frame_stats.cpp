/*
 * Collects per-frame timings by scene and turns them into a text table. Record files each frame's
 * samples under its scene, found by name or added on first sight, and Table reduces them to
 * quantiles only when asked, so the cost while running is the appended floats and one reading of
 * resident memory. Samples are kept in seconds and become milliseconds only in Quantile and Worst.
 */
#include "platform/time/frame_stats.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace cb {

namespace {

/// The value at fraction `q` of the sorted samples, in milliseconds (0 without samples).
double Quantile(std::vector<float> samples, double q) {
  if (samples.empty()) return 0;
  // The index is rounded down, with no interpolation: for 100 samples and q = 0.99, 0.99 * 99 =
  // 98.01 picks index 98, the second largest. The vector is taken by value because nth_element
  // reorders it.
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at * 1000.0;
}

double Worst(const std::vector<float>& samples) {
  return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()) * 1000.0;
}

std::string Columns(const std::vector<float>& samples) {
  char text[64];
  std::snprintf(text, sizeof text, " %8.3f %8.3f %8.3f", Quantile(samples, 0.5),
                Quantile(samples, 0.99), Worst(samples));
  return text;
}

}  // namespace

std::size_t FrameStats::ResidentBytes() {
  // The second number of statm is the resident set in pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long size = 0, resident = 0;
  int read = std::fscanf(statm, "%lu %lu", &size, &resident);
  std::fclose(statm);
  long page = sysconf(_SC_PAGESIZE);
  return read == 2 && page > 0 ? resident * static_cast<std::size_t>(page) : 0;
}

FrameStats::Scene& FrameStats::SceneNamed(const std::string& name) {
  for (Scene& s : scenes)
    if (s.name == name) return s;
  // Adding a scene may move the others, so a returned reference holds only until the next call.
  scenes.push_back({name, {}, {}, {}, 0, 0, 0});
  return scenes.back();
}

void FrameStats::Record(const std::string& scene, double update, double draw, double frame) {
  Scene& s = SceneNamed(scene);
  // The empty test lets a scene's first frame count even if it took 0 seconds. Frame numbers start
  // at 0 and run on across scenes, as the counter goes up only afterwards.
  if (s.frame.empty() || frame > s.slowest) {
    s.slowest = frame;
    s.slowestFrame = frames;
  }
  ++frames;
  s.update.push_back(static_cast<float>(update));
  // Frames that were not drawn would hide the cost of drawing behind zeros.
  if (draw > 0) s.draw.push_back(static_cast<float>(draw));
  s.frame.push_back(static_cast<float>(frame));
  s.peakResident = std::max(s.peakResident, ResidentBytes());
}

std::string FrameStats::Table() const {
  std::string table =
      "# milliseconds: p50 p99 max; peak resident memory in MiB\n"
      "# scene | frames | update p50 p99 max | draw p50 p99 max (drawn frames) | "
      "frame p50 p99 max | peak RSS | slowest frame\n";
  Scene run{"(whole run)", {}, {}, {}, 0, 0, 0};
  auto row = [&table](const Scene& s) {
    char counts[64];
    std::snprintf(counts, sizeof counts, " | %zu |", s.frame.size());
    char rss[64];
    std::snprintf(rss, sizeof rss, " | %.1f | #%zu\n",
                  static_cast<double>(s.peakResident) / (1 << 20), s.slowestFrame);
    table += s.name + counts + Columns(s.update) + " |" + Columns(s.draw) + " (" +
             std::to_string(s.draw.size()) + ") |" + Columns(s.frame) + rss;
  };
  for (const Scene& s : scenes) {
    row(s);
    run.update.insert(run.update.end(), s.update.begin(), s.update.end());
    run.draw.insert(run.draw.end(), s.draw.begin(), s.draw.end());
    // Must come before this scene's frames are appended, or the run's worst would already include
    // them and never be exceeded. On a tie the earlier scene keeps the slowest frame. The samples
    // themselves are merged because quantiles of the whole run can't be derived from those of its
    // scenes.
    if (Worst(s.frame) > Worst(run.frame)) run.slowestFrame = s.slowestFrame;
    run.frame.insert(run.frame.end(), s.frame.begin(), s.frame.end());
    run.peakResident = std::max(run.peakResident, s.peakResident);
  }
  row(run);
  return table;
}

bool FrameStats::Write(const std::filesystem::path& file, std::string* error) const {
  std::ofstream out(file, std::ios::trunc);
  out << Table();
  // Closing flushes the buffer, so a failure to write the last bytes shows in the stream's state
  // tested next.
  out.close();
  if (out) return true;
  if (error) *error = "the frame record " + file.string() + " can't be written: " + std::strerror(errno);
  return false;
}

}  // namespace cb
