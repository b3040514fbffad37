#pragma once
// A collider over a triangle mesh file; it makes no body.
#include "Engine/Physics/core_Collider.h"

namespace Core {

class ColliderTriMesh : public Collider
{
public:
    // One reference, collider defaults, no mesh file.
    static ColliderTriMesh* Create();

    const Utils::String& getMeshFile() const { return m_MeshFile; }
    void setMeshFile(const Utils::String& fileName) { m_MeshFile = fileName; }

protected:
    ColliderTriMesh();
    ~ColliderTriMesh() override = default;

private:
    Utils::String m_MeshFile; // no property sets it
};

} // namespace Core
