// Choosing a colour, as the windows see it. The Windows build shows the
// system colour chooser; tests script the answers.
#pragma once

namespace orvalink {

class IColorDialog {
public:
    virtual ~IColorDialog() = default;
    // Opens on color ($00BBGGRR); true and the chosen colour when the user
    // confirmed, false (color untouched) when cancelled.
    virtual bool PickColor(int& color) = 0;
};

}  // namespace orvalink
