// Opening the store pages of the game and of the maker's other products.
#pragma once
#include <string>

/// Opens `url` when it is an http or https link. An empty link (the default: links are
/// settings) logs that no link is set for `what`; anything else is refused with a warning.
void OpenStoreLink(const std::string& url, const std::string& what);
