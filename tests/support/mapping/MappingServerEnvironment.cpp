// Linked into the test programs that open closings through the program's hosts: as in the
// program, the mapping server is registered before the first test, and it answers from the
// charts the build installs into its template folder.

#include "mapping/server/LocalMappingServer.h"

#include <gtest/gtest.h>

namespace {

class CMappingServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        SetMappingServerDataFolderForTesting(ARDENO_MAPPING_DATA);
        RegisterMappingServer();
    }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CMappingServerEnvironment);

} // namespace
