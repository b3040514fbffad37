#pragma once
// One object file kept as a template for list cells built from one design:
// its named parts can be given new content (an image, a label text) in the
// stored values before instances are made.
#include <map>

#include "Component/cu_Component.h"
#include "Tier0/Math/math_ColourValue.h"

namespace CU {
class IObjectLoader;
}

namespace Core {

struct FuiTableViewCell;

class ObjTemplate
{
public:
    // The fields of a list-view item that a template fills.
    struct ListItem
    {
        ListItem() : m_fHeight(0.0f), m_Colour(0.0f, 0.0f, 0.0f, 0.0f), m_pObject(nullptr), m_nFlags(0) {}

        float m_fHeight;            // row height
        Math::ColourValue m_Colour; // row colour
        CU::Component* m_pObject;   // the row's content (one reference for the list)
        u32 m_nFlags;
    };

    ObjTemplate() = default;
    // Releases the loader.
    ~ObjTemplate();
    ObjTemplate(const ObjTemplate&) = delete;
    ObjTemplate& operator=(const ObjTemplate&) = delete;

    // Lets the previous file go, then loads an "obj" file (any other extension
    // loads nothing): its two information words, and its stored nodes (not the
    // game object itself) by their "Name" value (the first of a name stays).
    // False when nothing was loaded.
    bool load(const Utils::String& fileName);
    // Gives the named part new content in the stored values, so every instance
    // made afterwards carries it: the first sprite, 2D skeleton or sprite-sheet
    // component of a node its "FileName", or the first text label its "Label";
    // a view's "FrameName", a sprite button's "ImageFile", a text field's
    // "Content". A key that names no part is logged.
    void setValue(const Utils::String& key, const Utils::String& text);
    // A new instance of the file (one reference), or null when nothing is loaded.
    CU::Component* createInstance();
    // With a template loaded: the item gets a new instance, the height word as
    // its height, a zero colour and flags 0; true. False (item untouched) otherwise.
    bool fillListItem(ListItem& item);
    // With a template loaded: the cell's control becomes a new plain view (one
    // reference, handed to the table with the cell) holding a new instance at
    // its origin, its height the height word, its colour opaque white; true.
    // False (cell untouched) otherwise. Built with the user interface, which
    // knows the views (Src/Engine/UI/ObjTemplateCell.cpp).
    bool createCell(FuiTableViewCell& cell);

    bool isLoaded() const { return m_pLoader != nullptr; }
    // The information words at byte offsets 4 and 8 of the file's information record.
    u32 getInfoWord() const { return m_nInfoWord; }
    u32 getHeight() const { return m_nHeight; }

private:
    void unload();

    u32 m_nInfoWord = 0;
    u32 m_nHeight = 0;                       // list cell height
    CU::IObjectLoader* m_pLoader = nullptr;  // one reference
    std::map<Utils::String, CU::Component::CreateData*> m_Keys; // records of the loader, by node name
};

} // namespace Core
