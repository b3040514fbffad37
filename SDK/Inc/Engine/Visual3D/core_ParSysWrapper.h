#pragma once
// The entity a 3D particle file loads into: a node carrying the file's
// particle systems and a by-name map of the file's particle components, so
// the whole effect starts, stops and attaches as one.
#include <map>

#include "Engine/Geometry/core_GeomEntity.h"

namespace CU {
class Component;
}

namespace Core {

class ParSysWrapper : public GeomEntity
{
public:
    typedef std::map<Utils::String, CU::Component*> NamedObjects; // not owned

    // A wrapper over the node (taking over its reference), or over a new
    // "Unnamed" node when null. One reference.
    static ParSysWrapper* create(Node* node);
    // What the file's loader makes (one reference); null when nothing loads
    // or the file holds no wrapper.
    static ParSysWrapper* create(const Utils::String& fileName);

    // A name filed already keeps its first object; null is ignored.
    void addNamedObject(const Utils::String& name, CU::Component* object);
    CU::Component* findNamedObject(const Utils::String& name) const;
    const NamedObjects& getNamedObjects() const { return m_Named; }

    // Emitters enabled and restarted, renderers emptied, affectors enabled.
    void start();
    // Emitters and affectors disabled: live particles run out.
    void stop();

    // Loaders clear it for effects something else starts.
    void setAutoStart(bool autoStart) { m_bAutoStart = autoStart; }
    bool getAutoStart() const { return m_bAutoStart; }

    Node* getWrapperNode() const { return m_pWrapperNode; }

    void onAttached(Node* node) override;
    void onDetached() override;
    bool isCullable() const override { return false; }
    // The effect shows and hides as one: hidden, every particle system below
    // the wrapper node hides; shown, each shows unless it was stored hidden.
    void setVisible(bool visible) override;

protected:
    explicit ParSysWrapper(Node* node);
    ~ParSysWrapper() override;

private:
    Node* m_pWrapperNode; // one reference
    NamedObjects m_Named;
    bool m_bAutoStart = true;
};

} // namespace Core
