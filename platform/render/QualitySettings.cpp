/*
 * Keeps one level, held within 0-2, and derives each feature switch from it by threshold when
 * asked, so a level change leaves no cached switch to update.
 */
#include "QualitySettings.h"

#include "core/Log.h"

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    if (level < 0 || level > 2) {
        Log::Warning("QualitySettings.SetQualityLevel: level ", level,
                     " is not 0-2; using the nearest");
        // Level -3 becomes 0 and 7 becomes 2, so level_ stays a valid index into names().
        level = level < 0 ? 0 : 2;
    }
    level_ = level;
}

int QualitySettings::GetQualityLevel() {
    return level_;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Low", "Normal", "High"};
    return n;
}

int QualitySettings::antiAliasing() {
    return level_ >= 2 ? 4 : 0;
}
bool QualitySettings::postProcessing() {
    return level_ >= 2;
}
bool QualitySettings::blobShadows() {
    return level_ >= 1;
}
