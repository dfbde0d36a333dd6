#pragma once
// Whole-file writes that replace the earlier file atomically.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace cb {

/// Replaces the file at `path` with `data`: writes a temporary file in the same folder, flushes
/// it to the disk, renames it over `path`, then flushes the folder. A failure at any step, or a
/// crash, leaves the earlier file as it was (a crash may leave a "*.tmp-*" file beside it).
/// False, with `reason` naming the file and the failing step, on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data, std::string* reason);

/// Removes from `folder` the temporary files that writers killed in the middle of
/// WriteFileAtomically left behind: regular files named exactly "<name>.tmp-<pid>-<n>", nothing
/// else. Only while no writer can be at work in the folder (the game holds its data folder's
/// lock). Returns how many were removed, and logs them.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

/// A name beside `path` that no file has yet: `path` + `suffix` + "-N" for the first free N,
/// for setting a damaged file aside without losing an earlier one.
std::filesystem::path FreeNameBeside(const std::filesystem::path& path, const std::string& suffix);

/// The steps of WriteFileAtomically that a test can make fail, to check that the earlier file
/// survives each of them.
enum class AtomicWriteFault { None, Create, Write, Sync, Rename };
/// Makes every later WriteFileAtomically fail at `fault` (None restores normal writing).
void SetAtomicWriteFaultForTesting(AtomicWriteFault fault);

}  // namespace cb
