#pragma once
// Object files for the game-object tests without the object-file format: the
// test handler of "obj" makes a loader whose records and binds a test wrote in
// code, and whose new instance files its bound nodes as named nodes, as the
// object-file loader does. A creatable test class stands in for content:
// "KfTest.Box" (a test entity; "HalfSize" sets its box).
#include <functional>
#include <map>
#include <string>

#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "TestSupport/ScopedFileHandlers.h"

namespace ObjFileFixtures {

class TestObjLoader : public CU::IObjectLoader
{
public:
    TestObjLoader() : CU::IObjectLoader("gameobj") {}

    bool read(Vfs::DataStream&) override { return true; }
    const void* getInfo() const override { return m_anInfo; }
    // A new tree of the records; the root's bound nodes are filed by name.
    CU::Component* createInstance() override;

    // A record with its values (name/value pairs added by the caller).
    CU::IValueSet* add(u32 nId, const char* className, const char* name = nullptr);
    void child(u32 nId, u32 nParent) { setBind(nId, nParent, BIND_CHILD); }
    void component(u32 nId, u32 nParent) { setBind(nId, nParent, BIND_COMPONENT); }

    u32 m_anInfo[3] = {0, 0, 0};
};

// The files the "obj" handler knows: name -> what fills its loader.
typedef std::map<std::string, std::function<void(TestObjLoader&)>> ObjFiles;

// The "obj" handler and the test class, registered for the life of the
// object, and the files the handler knows.
class TestObjFiles
{
public:
    TestObjFiles();
    // Forgets the files.
    ~TestObjFiles();
    void Set(const ObjFiles& files);

private:
    TestSupport::ScopedFileHandlers m_Handlers;
};

// A game object file: root "Core.GameObject" (id 0) with two nodes, each
// holding a box of the given half size, and a cutscene with the sequences
// "idle" and "walk". Node names are prefix + "body" and prefix + "head".
void FillCharacter(TestObjLoader& loader, const std::string& prefix, float fHalfSize);

} // namespace ObjFileFixtures
