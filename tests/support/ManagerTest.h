#pragma once

#include <quellbrin/Manager.h>

#include <string>

#include "support/DatabaseTest.h"
#include "support/Network.h"

/// A provisioned database, in a private network if there is one. It has the categories 7, 8 and 9
/// with the ids 1, 2 and 3, and beside the built-in policy 1 the policy 2, "{P}", without any
/// rules.
class ManagerTest : public DatabaseTest {
protected:
    ManagerTest() {
        EnterPrivateNetwork();
        const _CATEGORY_INFO categories[] = {{"7", "Seven"}, {"8", "Eight"}, {"9", "Nine"}};
        EXPECT_EQ(manager.Init(1, "server.example", 8080, VARIANT_FALSE), S_OK);
        EXPECT_EQ(manager.InitGroup(), S_OK);
        EXPECT_EQ(manager.PutCategories(3, categories), S_OK);
        EXPECT_EQ(Import(Policy("{P}", "name_ru='Plain'")), S_OK);
    }

    static std::string Policy(const std::string& guid, const std::string& attributes = "",
                              const std::string& children = "") {
        return "<policy id='" + guid + "' known='3' unknown='3' indefinites='3' " + attributes +
               ">" + children + "</policy>";
    }

    long Import(const std::string& xml) {
        return manager.ImportPolicyFromString(xml.c_str(), VARIANT_TRUE);
    }

    PolicyData Read(const std::string& guid) {
        PolicyData pd;
        pd.guid = guid;
        EXPECT_TRUE(manager.GetPolicy(pd)) << guid;
        return pd;
    }

    CManager manager;
};
