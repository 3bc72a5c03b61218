#include "engine/scene/CodeTemplate.h"
#include "engine/scene/Handle.h"
#include "engine/scene/HandleTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace engine;

namespace {

void buildNothing(SceneObject&) {}

}  // namespace

// Both mistakes fail at once instead of leaving a handle that reads empty for no visible reason.
TEST(HandleTable, RefusesHandlesToObjectsNoTableHoldsAndASecondAdoption) {
    CodeTemplate loose("Loose", buildNothing);
    EXPECT_THROW(Handle<Template>{&loose}, std::logic_error);
    HandleTable table;
    table.adopt(loose);
    EXPECT_THROW(table.adopt(loose), std::logic_error);
    EXPECT_EQ(Handle<Template>(&loose).get(), &loose);
}

// Objects that outlive their table (assets a test made before its table) read empty and still die
// cleanly, without touching the table that went.
TEST(HandleTable, ObjectsThatOutliveTheirTableReadEmpty) {
    CodeTemplate first("First", buildNothing);
    CodeTemplate second("Second", buildNothing);
    auto table = std::make_unique<HandleTable>();
    table->adopt(first);
    table->adopt(second);
    const Handle<Template> handle(&second);
    ASSERT_EQ(handle.get(), &second);
    table.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Handle<Template>(&first).get(), nullptr);
}
