// The table-view cell of an object template: lives with the views it makes,
// so the scene folder need not know the user interface.
#include "Engine/Scene/core_ObjTemplate.h"

#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiView.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const CELL_VIEW_NAME = "cell";

} // namespace

bool ObjTemplate::createCell(FuiTableViewCell& cell)
{
    if (!isLoaded())
        return false;
    CU::Component* const instance = createInstance();
    Node* const node = dynamic_cast<Node*>(instance);
    if (instance && !node) {
        Utils::LogError("ObjTemplate::createCell: the template makes no node; the cell is left empty.");
        instance->Release();
    }
    // A frameless view of no size: it only carries the instance, which lies
    // all around its origin (the table puts that in the middle of the row).
    // With no area it bounds nothing, so what it carries is culled piece by
    // piece; a frame would give it the frame image's size, and the row's
    // content would go undrawn once that small square left the list's view.
    FuiView* const view = new FuiView(Utils::String(CELL_VIEW_NAME), Utils::Dim<float>(0.0f, 0.0f));
    view->addChild(node); // takes over the instance's reference; null is ignored
    cell.control = view;
    cell.height = float(getHeight());
    cell.colour = Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
    return true;
}

} // namespace Core
