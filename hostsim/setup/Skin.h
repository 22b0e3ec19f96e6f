#pragma once
// A loaded skin: the bitmaps of its resource container and its window templates, read from
// the container's "skin.xml" (vocabulary: the comment at the top of
// extension/setup/skin/skin.xml).

#include "hostsim/setup/OrfContainer.h"

#include <map>
#include <string>
#include <vector>

namespace HostSim {

struct SkinBitmap {
    std::string name;
    std::string alpha; // "#00" ... "#FF"
    std::vector<uint8_t> png;
    int32_t width = 0, height = 0; // from the PNG header
};

struct SkinElement {
    // "template", "alternative", "frame", or a control: "switch", "text", "optionmenu",
    // "edit", "checkbox".
    std::string kind;
    std::string name;
    // Within the parent frame (the template for a frame); an alternative has no place of its
    // own, its children are placed in its parent.
    int32_t x = 0, y = 0, width = 0, height = 0;
    // The other attributes: style, title, bitmap, background, font, color, bold.
    std::map<std::string, std::string> look;
    std::vector<SkinElement> children;

    std::string attribute(const std::string& key) const;
};

struct Skin {
    std::map<std::string, SkinBitmap> bitmaps;
    std::vector<SkinElement> templates;

    const SkinElement* findTemplate(const std::string& name) const;
};

// Builds the skin from a container's entries. False with the reason when "skin.xml" is missing
// or not well-formed, uses an element or attribute outside the vocabulary, lacks a required
// one, or names a bitmap that is not declared or not a PNG entry of the container.
bool parseSkin(const std::vector<OrfEntry>& container, Skin& skin, std::string& error);

} // namespace HostSim
