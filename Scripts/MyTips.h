#pragma once
#include <string>

#include "core/Component.h"
#include "core/Object.h"

class Text;

/// The lobby's message panel ("信息提示"): a message closes the team menu.
class MyTips : public Component {
public:
    Ref<Text> strText;  ///< the label of the child "Text"

    void Awake() override;
    void OnEnable() override;
    void Show(const std::string& str);
};
