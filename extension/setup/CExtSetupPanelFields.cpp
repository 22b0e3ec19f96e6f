// The panel's text fields: the display names and the memory name, limited in length and to
// printable 7-bit ASCII, which is all the synthesizer's display shows and all that the setup
// file's XML can hold (it has no place for control characters).

#include "CExtSetupPanel.h"

#include "../../base/TextUnits.h"

#include <algorithm>

namespace Ostrel {

namespace {

constexpr int32_t kFieldSize = 256;

bool printable(char16_t c) {
    return c >= 0x20 && c < 0x7F;
}

} // namespace

void CExtSetupPanel::showDisplayName(int32_t target) {
    IParameter* field = displayNameField(target);
    if (field && setup_)
        field->setText(widened(setup_->displayName(buttonOf(target))).c_str(), true);
}

bool CExtSetupPanel::editedText(IParameter* field, uint8_t limit, std::string& text) {
    char16_t buffer[kFieldSize] = {};
    int32_t length = kFieldSize;
    if (field->text(buffer, &length) != kResultOk)
        return false;
    length = std::clamp(length, 0, kFieldSize - 1);
    std::u16string typed(buffer, static_cast<size_t>(length));
    for (char16_t c : typed)
        if (!printable(c)) {
            field->setText(u"", true);
            return false;
        }
    if (typed.size() > limit) {
        typed.resize(limit);
        field->setText(typed.c_str(), true);
    }
    text.assign(typed.begin(), typed.end());
    return true;
}

void CExtSetupPanel::displayNameEdited(int32_t target) {
    IParameter* field = displayNameField(target);
    std::string text;
    if (!field || !setup_ || !editedText(field, displayNameLimit_, text) || !setup_)
        return;
    setup_->setDisplayName(buttonOf(target), text.c_str());
    setup_->store();
}

void CExtSetupPanel::memoryNameEdited() {
    IParameter* field = parameter(kPageName);
    std::string text;
    if (!field || !setup_ || !editedText(field, memoryNameLimit_, text) || !setup_)
        return;
    setup_->setCurrentMemoryName(text.c_str());
    setup_->store();
}

} // namespace Ostrel
