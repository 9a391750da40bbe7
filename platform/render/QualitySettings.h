#pragma once
#include <string>
#include <vector>

/// Numbered graphics quality levels:
///   0 "Low"    no highlights, no blob shadows, no anti-aliasing, no post-processing;
///   1 "Normal" highlights worked out per vertex, blob shadows (the default);
///   2 "High"   highlights per pixel, 4x MSAA and the post-processing pass (bloom,
///   lift/gamma/gain); a software renderer draws one sample, smooths edges in the post pass and
///   makes the glow at a quarter of the size instead, the same look for a fraction of the work.
/// A change takes effect from the next rendered frame.
class QualitySettings {
public:
    /// Out-of-range levels are clamped to 0-2 with a warning. `applyExpensiveChanges` is
    /// accepted for the game's sake: every change is applied at the next frame either way.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int GetQualityLevel();
    static const std::vector<std::string>& names();

    static int antiAliasing();     ///< MSAA samples the current level asks for: 0 or 4
    static bool postProcessing();  ///< whether post-processing volumes apply
    static bool blobShadows();

private:
    static inline int level_ = 1;
};
