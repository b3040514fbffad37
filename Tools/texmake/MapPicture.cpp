#include "MapPicture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "Tier0/Utils/util_Xml.h"

namespace TexMake {

namespace {

// Game objects inside game objects are drawn this deep at most.
const int MAX_OBJECT_DEPTH = 4;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A node's place: world = parent's position + parent's scale x local position.
struct Transform
{
    float x = 0.0f, y = 0.0f;
    float sx = 1.0f, sy = 1.0f;

    Transform Then(const Transform& local) const
    {
        Transform world;
        world.x = x + sx * local.x;
        world.y = y + sy * local.y;
        world.sx = sx * local.sx;
        world.sy = sy * local.sy;
        return world;
    }
};

struct Rect
{
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

// One record of a map or game object source, with what is bound to it.
struct Record
{
    std::string className;
    std::string name;
    Utils::XmlNode element;
    int parent = -1;
    std::vector<int> children;   // nodes, in document order
    std::vector<int> components; // in document order
};

// The records of a <TiledMap> or <Object> source, their binds and their cells.
class RecordTree
{
public:
    bool Read(const std::string& path, std::string& error)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read [" + path + "]";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        m_Text = text.str();
        m_pParser.reset(Utils::XmlParser::CreateFromBuffer(m_Text.data(), u32(m_Text.size()), Utils::String(path)));
        const Utils::XmlNode root = m_pParser ? m_pParser->GetRoot() : Utils::XmlNode();
        if (root.IsEmpty()) {
            error = path + ": not an XML document";
            return false;
        }
        struct Bind
        {
            int object, parent;
            bool bComponent;
        };
        std::vector<Bind> binds;
        for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next()) {
            const std::string tag = node.GetTagName();
            if (tag == "Record") {
                const int id = node.GetAttributeInt("id", -1);
                if (id < 0 || m_Records.count(id)) {
                    error = path + ": a record without an id of its own";
                    return false;
                }
                Record& record = m_Records[id];
                record.className = node.GetAttribute("class", std::string());
                record.element = node;
                record.name = Value(id, "Name");
                m_Order.push_back(id);
                if (node.HasAttribute("parent"))
                    binds.push_back({id, node.GetAttributeInt("parent", -1),
                                     node.GetAttribute("bind", std::string("child")) == "component"});
            } else if (tag == "Bind") {
                binds.push_back({node.GetAttributeInt("object", -1), node.GetAttributeInt("parent", -1),
                                 node.GetAttribute("kind", std::string("child")) == "component"});
            } else if (tag == "Extra") {
                std::string cells;
                const Utils::XmlNode block = node.GetFirstChild();
                if (!block.IsEmpty() && block.GetTagName() == "Cells")
                    block.GetText(cells, std::string());
                m_Cells[node.GetAttributeInt("object", -1)] = cells;
            }
        }
        for (const Bind& bind : binds) {
            if (!m_Records.count(bind.object) || !m_Records.count(bind.parent)) {
                error = path + ": a bind of record " + std::to_string(bind.object) + " to " +
                        std::to_string(bind.parent) + ", which are not both there";
                return false;
            }
            m_Records[bind.object].parent = bind.parent;
            Record& parent = m_Records[bind.parent];
            (bind.bComponent ? parent.components : parent.children).push_back(bind.object);
        }
        return true;
    }

    const std::vector<int>& Order() const { return m_Order; }
    const Record& At(int id) const { return m_Records.at(id); }

    // The text of the record's value of that name; empty when there is none.
    std::string Value(int id, const char* name) const
    {
        Utils::XmlNode value = m_Records.at(id).element.GetFirstChild();
        for (; !value.IsEmpty(); value.Next()) {
            if (value.GetAttribute("name", std::string()) == name) {
                std::string text;
                value.GetText(text, std::string());
                return text;
            }
        }
        return std::string();
    }

    // The value's numbers; the defaults stay when it is missing. False when
    // it is there without count numbers.
    bool Numbers(int id, const char* name, size_t count, float* values, std::string& error) const
    {
        const std::string text = Value(id, name);
        if (text.empty())
            return true;
        std::istringstream words(text);
        for (size_t i = 0; i < count; ++i) {
            if (!(words >> values[i])) {
                error = "record " + std::to_string(id) + ": \"" + name + "\" needs " + std::to_string(count) +
                        " numbers";
                return false;
            }
        }
        return true;
    }

    bool IsVisible(int id) const
    {
        const std::string visible = Value(id, "InitVisible");
        return visible != "false" && visible != "0";
    }

    // The node's own position and scale.
    bool LocalTransform(int id, Transform& local, std::string& error) const
    {
        float position[3] = {0.0f, 0.0f, 0.0f}, scale[3] = {1.0f, 1.0f, 1.0f};
        if (!Numbers(id, "Position", 3, position, error) || !Numbers(id, "Scale", 3, scale, error))
            return false;
        local.x = position[0];
        local.y = position[1];
        local.sx = scale[0];
        local.sy = scale[1];
        return true;
    }

    // The node's place in the world, through its parents.
    bool WorldTransform(int id, Transform& world, std::string& error) const
    {
        std::vector<int> chain;
        for (int at = id; at >= 0 && chain.size() <= m_Records.size(); at = m_Records.at(at).parent)
            chain.push_back(at);
        world = Transform();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            Transform local;
            if (!LocalTransform(*it, local, error))
                return false;
            world = world.Then(local);
        }
        return true;
    }

    const std::string* CellsOf(int id) const
    {
        const auto found = m_Cells.find(id);
        return found == m_Cells.end() ? nullptr : &found->second;
    }

    // The child nodes in the name order the engine draws them in.
    std::vector<int> ChildrenByName(int id) const
    {
        std::vector<int> children = m_Records.at(id).children;
        std::stable_sort(children.begin(), children.end(),
                         [this](int a, int b) { return m_Records.at(a).name < m_Records.at(b).name; });
        return children;
    }

private:
    struct ParserRelease
    {
        void operator()(Utils::XmlParser* parser) const { Utils::XmlParser::Release(parser); }
    };

    std::string m_Text;
    std::unique_ptr<Utils::XmlParser, ParserRelease> m_pParser;
    std::map<int, Record> m_Records;
    std::vector<int> m_Order;
    std::map<int, std::string> m_Cells;
};

// A part of a picture laid over a rectangle of the world.
struct Layout
{
    Rect world;
    const Picture* picture = nullptr;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // picture pixels, v from the top row
};

struct Mark
{
    int line = 0;
    unsigned surface = 0;
    std::string file;
    float dx = 0.0f, dy = 0.0f;
};

class MapPainter
{
public:
    explicit MapPainter(const std::string& sourcePath) : m_SourcePath(sourcePath) {}

    bool Draw(Picture& picture, std::string& error)
    {
        if (!ReadSource(error))
            return false;
        RecordTree map;
        if (!map.Read(m_ContentFolder + "/" + m_MapName, error) || !LayOutMap(map, error) ||
            !LayOutMarks(map, error))
            return false;
        Paint(picture);
        return true;
    }

private:
    bool Fail(int line, const std::string& reason, std::string& error) const
    {
        error = m_SourcePath + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    bool ReadSource(std::string& error)
    {
        std::ifstream in(m_SourcePath);
        if (!in) {
            error = "cannot read [" + m_SourcePath + "]";
            return false;
        }
        bool bArea = false;
        std::string content;
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::istringstream words(text);
            std::string keyword;
            if (!(words >> keyword) || keyword[0] == '#')
                continue;
            if (keyword == "content") {
                if (!(words >> content))
                    return Fail(line, "content needs a folder", error);
            } else if (keyword == "map") {
                if (!(words >> m_MapName) || !EndsWith(m_MapName, ".tmap.xml"))
                    return Fail(line, "map needs a map source (.tmap.xml)", error);
            } else if (keyword == "area") {
                if (!(words >> m_Area.left >> m_Area.bottom >> m_Area.right >> m_Area.top) ||
                    !(m_Area.right > m_Area.left) || !(m_Area.top > m_Area.bottom))
                    return Fail(line, "area needs left bottom right top, right of left and above bottom", error);
                bArea = true;
            } else if (keyword == "units") {
                if (!(words >> m_fUnits) || !(m_fUnits > 0.0f))
                    return Fail(line, "units needs the world units of a pixel, above 0", error);
            } else if (keyword == "mark") {
                Mark mark;
                mark.line = line;
                if (!(words >> mark.surface >> mark.file >> mark.dx >> mark.dy) || !EndsWith(mark.file, ".texsrc"))
                    return Fail(line, "mark needs a surface type, a picture (.texsrc) and x y", error);
                m_Marks.push_back(mark);
            } else {
                return Fail(line, "unknown keyword [" + keyword + "]", error);
            }
        }
        if (content.empty() || m_MapName.empty() || !bArea || m_fUnits <= 0.0f)
            return Fail(0, "a map picture needs content, map, area and units", error);
        m_ContentFolder = FolderOf(m_SourcePath) + "/" + content;
        const float width = std::ceil((m_Area.right - m_Area.left) / m_fUnits);
        const float height = std::ceil((m_Area.top - m_Area.bottom) / m_fUnits);
        if (width > float(MAX_SIDE) || height > float(MAX_SIDE))
            return Fail(0, "the area is more than 1024 pixels a side in those units", error);
        m_nWidth = unsigned(width);
        m_nHeight = unsigned(height);
        return true;
    }

    // The picture of a content name ("map/town.tex" from "map/town.texsrc"),
    // read once.
    const Picture* PictureOf(const std::string& name, std::string& error)
    {
        const auto found = m_Pictures.find(name);
        if (found != m_Pictures.end())
            return &found->second;
        std::string source = name;
        if (EndsWith(source, ".tex"))
            source += "src";
        if (!EndsWith(source, ".texsrc")) {
            error = "cannot draw [" + name + "]: only pictures (.tex) are drawn";
            return nullptr;
        }
        Picture picture;
        if (!ReadTexSource(m_ContentFolder + "/" + source, picture, error))
            return nullptr;
        return &(m_Pictures[name] = std::move(picture));
    }

    bool LayOutMap(const RecordTree& map, std::string& error)
    {
        struct Layer
        {
            int id;
            float index;
            bool bFollowsCamera;
        };
        std::vector<Layer> layers;
        for (const int id : map.Order()) {
            if (!EndsWith(map.At(id).className, "TiledLayer"))
                continue;
            float index = 0.0f, ratio[2] = {0.0f, 0.0f};
            if (!map.Numbers(id, "LayerIndex", 1, &index, error) || !map.Numbers(id, "ParallaxRatio", 2, ratio, error))
                return false;
            layers.push_back({id, index, ratio[0] != 0.0f || ratio[1] != 0.0f});
        }
        std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.index < b.index; });
        for (const Layer& layer : layers)
            for (const int child : map.ChildrenByName(layer.id))
                if (!LayOutNode(map, child, Transform(), layer.bFollowsCamera, 0, error))
                    return false;
        return true;
    }

    bool LayOutNode(const RecordTree& tree, int id, const Transform& parent, bool bFollowsCamera, int depth,
                    std::string& error)
    {
        if (!tree.IsVisible(id))
            return true;
        Transform local;
        if (!tree.LocalTransform(id, local, error))
            return false;
        const Transform world = parent.Then(local);
        for (const int component : tree.At(id).components)
            if (tree.IsVisible(component) && !LayOutComponent(tree, component, world, bFollowsCamera, error))
                return false;
        const std::string objectFile = tree.At(id).className == "Core.GameObject" ? tree.Value(id, "FileName") : "";
        if (!objectFile.empty()) {
            if (depth == MAX_OBJECT_DEPTH || !EndsWith(objectFile, ".obj")) {
                error = "cannot draw the game object [" + objectFile + "]";
                return false;
            }
            // The object's records stay alive with their pictures' layouts.
            m_Objects.emplace_back();
            RecordTree& object = m_Objects.back();
            if (!object.Read(m_ContentFolder + "/" + objectFile + ".xml", error))
                return false;
            for (const int root : object.Order())
                if (object.At(root).parent < 0 &&
                    !LayOutNode(object, root, world, bFollowsCamera, depth + 1, error))
                    return false;
        }
        for (const int child : tree.ChildrenByName(id))
            if (!LayOutNode(tree, child, world, bFollowsCamera, depth, error))
                return false;
        return true;
    }

    // Where a picture of that size lands, anchored at the node.
    static Rect Anchored(const Transform& at, float width, float height, const float anchor[2])
    {
        Rect rect;
        rect.left = at.x - anchor[0] * width * at.sx;
        rect.right = rect.left + width * at.sx;
        rect.bottom = at.y - anchor[1] * height * at.sy;
        rect.top = rect.bottom + height * at.sy;
        return rect;
    }

    void Add(Layout layout, bool bFollowsCamera)
    {
        if (bFollowsCamera)
            layout.world = m_Area;
        m_Layouts.push_back(layout);
    }

    bool LayOutComponent(const RecordTree& tree, int id, const Transform& at, bool bFollowsCamera, std::string& error)
    {
        const std::string& className = tree.At(id).className;
        if (className == "Core.Sprite") {
            const Picture* const picture = PictureOf(tree.Value(id, "FileName"), error);
            float anchor[2] = {0.5f, 0.5f};
            if (!picture || !tree.Numbers(id, "AnchorPoint", 2, anchor, error))
                return false;
            Layout layout;
            layout.picture = picture;
            layout.world = Anchored(at, float(picture->width), float(picture->height), anchor);
            layout.u1 = float(picture->width);
            layout.v1 = float(picture->height);
            Add(layout, bFollowsCamera);
        } else if (className == "Core.ColorQuad") {
            float size[2] = {0.0f, 0.0f}, anchor[2] = {0.5f, 0.5f}, colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (!tree.Numbers(id, "Size", 2, size, error) || !tree.Numbers(id, "AnchorPoint", 2, anchor, error) ||
                !tree.Numbers(id, "Color", 4, colour, error))
                return false;
            m_Colours.emplace_back();
            Picture& flat = m_Colours.back();
            flat.width = flat.height = 1;
            for (const float channel : colour)
                flat.rgba.push_back(uint8_t(std::lround(std::min(std::max(channel, 0.0f), 1.0f) * 255.0f)));
            Layout layout;
            layout.picture = &flat;
            layout.world = Anchored(at, size[0], size[1], anchor);
            layout.u1 = layout.v1 = 1.0f;
            Add(layout, bFollowsCamera);
        } else if (className == "Core.SpriteSheet") {
            return LayOutCells(tree, id, at, bFollowsCamera, error);
        }
        return true;
    }

    // A sheet's cells: the picture cut into columns x rows; cell (x, y) of
    // the sheet's column and row lies at x, y cell sizes from the node.
    bool LayOutCells(const RecordTree& tree, int id, const Transform& at, bool bFollowsCamera, std::string& error)
    {
        const Picture* const picture = PictureOf(tree.Value(id, "FileName"), error);
        float sheet[2] = {0.0f, 0.0f};
        if (!picture || !tree.Numbers(id, "SheetSize", 2, sheet, error))
            return false;
        if (!(sheet[0] >= 1.0f && sheet[1] >= 1.0f && sheet[0] <= float(picture->width) &&
              sheet[1] <= float(picture->height))) {
            error = "record " + std::to_string(id) + ": a sheet needs its columns and rows, at most a pixel each";
            return false;
        }
        const float cellWidth = float(picture->width / unsigned(sheet[0]));
        const float cellHeight = float(picture->height / unsigned(sheet[1]));
        const std::string* const cells = tree.CellsOf(id);
        std::istringstream words(cells ? *cells : std::string());
        int x = 0, y = 0, column = 0, row = 0;
        while (words >> x >> y >> column >> row) {
            Layout layout;
            layout.picture = picture;
            layout.world.left = at.x + at.sx * float(x) * cellWidth;
            layout.world.right = layout.world.left + at.sx * cellWidth;
            layout.world.bottom = at.y + at.sy * float(y) * cellHeight;
            layout.world.top = layout.world.bottom + at.sy * cellHeight;
            layout.u0 = float(column) * cellWidth;
            layout.v0 = float(row) * cellHeight;
            layout.u1 = layout.u0 + cellWidth;
            layout.v1 = layout.v0 + cellHeight;
            Add(layout, bFollowsCamera);
        }
        if (!words.eof()) {
            error = "record " + std::to_string(id) + ": cells are x y column row numbers";
            return false;
        }
        return true;
    }

    bool LayOutMarks(const RecordTree& map, std::string& error)
    {
        for (const Mark& mark : m_Marks) {
            const Picture* const picture = PictureOf(mark.file, error);
            if (!picture)
                return Fail(mark.line, error, error);
            for (const int id : map.Order()) {
                const Record& body = map.At(id);
                if (body.className != "Core.ColliderBox2D" || body.parent < 0)
                    continue;
                float surface = 0.0f, centre[2] = {0.5f, 0.5f}, size[2] = {0.0f, 0.0f};
                if (!map.Numbers(id, "SurfaceType", 1, &surface, error) ||
                    !map.Numbers(id, "Center", 2, centre, error) || !map.Numbers(id, "Size", 2, size, error))
                    return false;
                if (surface != float(mark.surface))
                    continue;
                Transform at;
                if (!map.WorldTransform(body.parent, at, error))
                    return false;
                const float middle = at.x + at.sx * size[0] * (0.5f - centre[0]);
                const float top = at.y + at.sy * size[1] * (1.0f - centre[1]);
                Layout layout;
                layout.picture = picture;
                const float halfWidth = float(picture->width) * m_fUnits / 2.0f;
                layout.world.left = middle + mark.dx - halfWidth;
                layout.world.right = middle + mark.dx + halfWidth;
                layout.world.bottom = top + mark.dy;
                layout.world.top = layout.world.bottom + float(picture->height) * m_fUnits;
                layout.u1 = float(picture->width);
                layout.v1 = float(picture->height);
                m_Layouts.push_back(layout);
            }
        }
        return true;
    }

    // Every layout in turn over the pixels whose middles it covers, blended
    // over what lies below by its alpha; the nearest picture pixel is taken.
    void Paint(Picture& picture) const
    {
        picture = Picture();
        picture.width = m_nWidth;
        picture.height = m_nHeight;
        picture.rgba.assign(size_t(m_nWidth) * m_nHeight * 4, 0);
        for (const Layout& layout : m_Layouts) {
            const Rect& w = layout.world;
            const float left = std::min(w.left, w.right), right = std::max(w.left, w.right);
            const float bottom = std::min(w.bottom, w.top), top = std::max(w.bottom, w.top);
            // Nothing of it in the area (or no area at all): nothing to draw,
            // and no far-off number turned into a pixel.
            if (!(right > left && top > bottom && right > m_Area.left && left < m_Area.right &&
                  top > m_Area.bottom && bottom < m_Area.top))
                continue;
            const auto pixel = [](float f, int nLast) { return int(std::min(std::max(f, 0.0f), float(nLast))); };
            const int firstX = pixel(std::floor((left - m_Area.left) / m_fUnits), int(m_nWidth) - 1);
            const int lastX = pixel(std::ceil((right - m_Area.left) / m_fUnits), int(m_nWidth) - 1);
            const int firstY = pixel(std::floor((m_Area.top - top) / m_fUnits), int(m_nHeight) - 1);
            const int lastY = pixel(std::ceil((m_Area.top - bottom) / m_fUnits), int(m_nHeight) - 1);
            for (int py = firstY; py <= lastY; ++py) {
                const float wy = m_Area.top - (float(py) + 0.5f) * m_fUnits;
                if (wy < bottom || wy >= top)
                    continue;
                // A flipped layout (a negative scale) reads its picture backwards.
                const float fy = (w.top - wy) / (w.top - w.bottom);
                const float v = layout.v0 + fy * (layout.v1 - layout.v0);
                for (int px = firstX; px <= lastX; ++px) {
                    const float wx = m_Area.left + (float(px) + 0.5f) * m_fUnits;
                    if (wx < left || wx >= right)
                        continue;
                    const float fx = (wx - w.left) / (w.right - w.left);
                    const float u = layout.u0 + fx * (layout.u1 - layout.u0);
                    const unsigned sx = unsigned(std::min(std::max(u, 0.0f), float(layout.picture->width) - 1.0f));
                    const unsigned sy = unsigned(std::min(std::max(v, 0.0f), float(layout.picture->height) - 1.0f));
                    Blend(layout.picture->At(sx, sy), layout.picture->bPremultiplied, picture.At(unsigned(px), unsigned(py)));
                }
            }
        }
    }

    static void Blend(const uint8_t* source, bool bPremultiplied, uint8_t* target)
    {
        const float alpha = float(source[3]) / 255.0f;
        for (int i = 0; i < 3; ++i) {
            const float over = bPremultiplied ? float(source[i]) : float(source[i]) * alpha;
            target[i] = uint8_t(std::lround(over + float(target[i]) * (1.0f - alpha)));
        }
        target[3] = uint8_t(std::lround(float(source[3]) + float(target[3]) * (1.0f - alpha)));
    }

    std::string m_SourcePath;
    std::string m_ContentFolder;
    std::string m_MapName;
    Rect m_Area;
    float m_fUnits = 0.0f;
    unsigned m_nWidth = 0, m_nHeight = 0;
    std::vector<Mark> m_Marks;
    std::map<std::string, Picture> m_Pictures;
    std::deque<Picture> m_Colours;
    std::deque<RecordTree> m_Objects;
    std::vector<Layout> m_Layouts;
};

} // namespace

bool DrawMapPicture(const std::string& sourcePath, Picture& picture, std::string& error)
{
    MapPainter painter(sourcePath);
    return painter.Draw(picture, error);
}

} // namespace TexMake
