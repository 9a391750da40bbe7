#include "StoreLink.h"

#include "core/Application.h"
#include "core/Log.h"

void OpenStoreLink(const std::string& url, const std::string& what) {
    if (url.empty()) {
        Log::Info("No store link is set for ", what, "; nothing to open");
        return;
    }
    // The platform opens http and https only and says so for anything else.
    Application::OpenURL(url);
}
