#pragma once
#include <string>

#include "ads/AdService.h"
#include "gui/UIEvent.h"

/// Hears a shown rewarded video. Watched to the end raises the completion event with the pending
/// reward type, a skip raises it with "SkippedVideo"; every other callback is only logged.
class RewardVideoInteractionListener : public AdRewardInteractionListener {
public:
    static inline UIEvent<const std::string&> OnVideoCompleteEvent;
    static constexpr const char* kSkipped = "SkippedVideo";

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnRewardVerify(bool verified, int amount, const std::string& name) override;
    void OnSkippedVideo() override;
};
