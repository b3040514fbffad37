#include "TestSupport/ScopedFileHandlers.h"

#include <gtest/gtest.h>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Serializer/core_FileHandlers.h"

namespace TestSupport {

ScopedFileHandlers::~ScopedFileHandlers()
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
        registry->UnregisterFileHandler(it->first, it->second);
    if (m_bEngineHandlers)
        Core::UnregisterFileHandlers();
}

ScopedFileHandlers& ScopedFileHandlers::AddEngineHandlers()
{
    if (m_bEngineHandlers)
        return *this;
    Core::RegisterFileHandlers();
    m_bEngineHandlers = true;
    return *this;
}

ScopedFileHandlers& ScopedFileHandlers::Add(const std::string& extension, CU::IFileHandler* handler)
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    EXPECT_EQ(nullptr, registry->FindFileHandler(extension.c_str()))
        << "\"" << extension << "\" still has a handler a suite before registered";
    registry->RegisterFileHandler(extension.c_str(), handler);
    m_Handlers.emplace_back(extension, handler);
    return *this;
}

} // namespace TestSupport
