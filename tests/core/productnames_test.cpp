// Every edition's windows go by one product name: the edition's own.
#include <gtest/gtest.h>

#include "core/productnames.h"

namespace tamsel::test {
namespace {

TEST(ProductNames, EachEditionHasItsOwnProductName) {
    EXPECT_EQ(editionProductName(21), "Fenwhistle English");
    for (int edition = 1; edition <= 26; ++edition) {
        const QString name = editionProductName(edition);
        EXPECT_TRUE(name.endsWith(" English")) << edition;
        EXPECT_FALSE(name.contains("Tamsel")) << edition << ": the player's name is no product's";
    }
    EXPECT_TRUE(editionProductName(27).isEmpty());
}

}  // namespace
}  // namespace tamsel::test
