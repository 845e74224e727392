/*
 * Builds the version and download addresses from the compiled-in build values.
 */
#include "update/UpdateAddresses.h"

#include "update/UpdateBuildConfig.h"

UpdateAddresses UpdateAddresses::fromBuild()
{
    return { QString::fromUtf8(kBuildVersionUrl), QString::fromUtf8(kBuildDownloadUrl) };
}
