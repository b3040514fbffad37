#pragma once
// Base of every content format's loader: one loader per loaded file. read()
// turns the file into records (object id, class name, stored values) and binds
// (which object is a component or child of which); createObjects() makes the
// objects through their class descriptors and assembles the tree.
#include <map>
#include <vector>

#include "Component/cu_Component.h"

namespace Vfs {
class DataStream;
}

namespace CU {

class IObjectLoader : public Utils::RefCount
{
public:
    enum BindKind : u32
    {
        BIND_COMPONENT = 0, // the object becomes a component of the parent
        BIND_CHILD = 1      // the object becomes a child of the parent
    };
    static constexpr u32 NO_OBJECT = 0xFFFFFFFF;

    struct ObjectBind
    {
        u32 m_nObjectId; // the bound object
        u32 m_nParentId; // the object it is bound to
        u32 m_nKind;     // BindKind; other kinds bind nothing
    };

    typedef std::map<u32, Component::CreateData*> RecordMap;

    // A format-specific information record; null by default.
    virtual const void* getInfo() const;
    // Reads the file into records and binds; false when the file was refused.
    virtual bool read(Vfs::DataStream& stream) = 0;
    // The file's top object with one reference for the caller; null by default.
    virtual Component* createInstance();
    // Fills an existing object from the loaded data; nothing by default.
    virtual void buildInstance(Component* target);
    // A format-specific parameter given before use; ignored by default.
    virtual void setLoadParam(u32 param);
    // Receives the record of object id 0 during createObjects; ignored by default.
    virtual void setRootObject(Component::CreateData* record);
    // True when the loader attached the record's object itself; false by default.
    virtual bool bindSpecial(Component::CreateData* record);

    // Files a record under its id; a record whose id is filed already is deleted
    // and false returned (the first one stays). Takes ownership.
    bool addRecord(Component::CreateData* record);
    // A new record with these fields (the loader owns it and the values); null
    // when the id is filed already (the values are deleted then).
    Component::CreateData* addRecord(u32 objectId, const Utils::String& className, IValueSet* values);
    Component::CreateData* findRecord(u32 objectId) const;
    // Unfiles the record of that id and hands it to the caller (null when none);
    // its binds stay. Conversions that re-number or drop records use it.
    Component::CreateData* takeRecord(u32 objectId);
    const RecordMap& getRecords() const { return m_Records; }

    // Ignored when either id is NO_OBJECT; an object bound already has its
    // parent and kind overwritten in place; otherwise a bind is appended.
    void setBind(u32 objectId, u32 parentId, u32 kind);
    // Appends a stored bind as it is, without merging (the object-file chunks).
    void appendBind(u32 objectId, u32 parentId, u32 kind);
    // Forgets every bind (a stored bind list that replaces an earlier one).
    void clearBinds() { m_Binds.clear(); }
    const std::vector<ObjectBind>& getBinds() const { return m_Binds; }

    // Clear out, then the records bound to parentId as children (kind 1) or
    // components (kind 0), in bind order; binds whose object has no record are skipped.
    void getChildRecords(u32 parentId, std::vector<Component::CreateData*>& out) const;
    void getComponentRecords(u32 parentId, std::vector<Component::CreateData*>& out) const;
    // Clear out, then every record of that class name in ascending id.
    void findRecordsByClass(const Utils::String& className, std::vector<Component::CreateData*>& out) const;

    // Creates every record's object through its class (ascending id), hands the
    // record of id 0 to setRootObject, then applies the binds in order. A bind
    // that would make an object its own ancestor, or that binds an object a
    // second time, is skipped with a logged message.
    // An object a bind dropped (freed) has its record's object cleared.
    void createObjects();
    // After createObjects: the records whose object no bind attached (no parent,
    // no owner), but for kept (the object handed out). The caller releases them
    // after the search, as releasing one frees what is bound below it.
    void findUnboundRecords(const Component* kept, std::vector<Component::CreateData*>& out) const;

    const Utils::String& getTypeName() const { return m_TypeName; }
    const Utils::String& getFileName() const { return m_FileName; }
    void setFileName(const Utils::String& fileName) { m_FileName = fileName; }

protected:
    explicit IObjectLoader(const Utils::String& typeName);
    // Deletes the records; the objects made from them live on their own references.
    ~IObjectLoader() override;

private:
    void getRecordsByBind(u32 parentId, u32 kind, std::vector<Component::CreateData*>& out) const;
    void applyBind(const ObjectBind& bind, std::vector<Component*>& bound);
    void releaseDropped(std::vector<Component::CreateData*>& held);

    Utils::String m_TypeName; // the format ("gameobj", "material", ...)
    Utils::String m_FileName; // set by the handler that made the loader
    RecordMap m_Records;      // owned, ascending id
    std::vector<ObjectBind> m_Binds;
};

} // namespace CU
