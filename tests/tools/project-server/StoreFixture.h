#pragma once
// Runs a storage test once per backend: a SQLite file in a temporary folder,
// and a new database on the process's throw-away PostgreSQL server (skipped,
// with the reason, where that server cannot run).

#include "PostgresCluster.h"
#include "TempFolder.h"

#include "tools/project-server/OpenStore.h"
#include "tools/project-server/PostgresDatabase.h"
#include "tools/project-server/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace project_server::test {

class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            std::string whyNot;
            PostgresCluster* cluster = PostgresCluster::Shared(&whyNot);
            if (!cluster) GTEST_SKIP() << "PostgreSQL store not tested: " << whyNot;
            address_ = cluster->NewDatabase();
        } else {
            address_ = (folder_.Path() / "projects.db").string();
        }
    }

    std::unique_ptr<ProjectStore> OpenProjects() { return OpenStore(address_, 4); }
    std::unique_ptr<SqlDatabase> OpenDatabase() {
        if (NamesPostgres(address_)) return std::make_unique<PostgresDatabase>(address_, 2);
        return std::make_unique<SqliteDatabase>(address_, 2);
    }
    const std::string& Address() const { return address_; }

private:
    TempFolder folder_;
    std::string address_;
};

inline std::string BackendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

} // namespace project_server::test
