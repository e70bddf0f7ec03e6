/*
 * Checks when COwningObArray and COwningObList delete the objects they hold. Each object is a
 * Tracked that appends its id to a shared vector when destroyed, so a test can compare both which
 * objects went and in what order. Array slots that were replaced, cut off or left at destruction
 * are covered, along with objects handed back by Detach or Remove.
 */
#include "COwningObArray.h"
#include "COwningObList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes its own destruction, so the tests see which elements a container deleted.
class Tracked : public CObject
{
public:
    // Holds a reference to the log, so each test declares the vector before any container, letting
    // it outlive every Tracked.
    Tracked(int id, std::vector<int>& log) : m_id(id), m_log(log) {}
    ~Tracked() override { m_log.push_back(m_id); }

private:
    int m_id;
    std::vector<int>& m_log;
};

} // namespace

TEST(COwningObArray, DeleteAllSkipsNullSlotsAndKeepsTheSize)
{
    std::vector<int> deleted;
    COwningObArray array;
    // SetSize leaves three null slots. Only 0 and 2 are filled, so DeleteAll must skip slot 1 and
    // delete 1 then 3 in index order.
    array.SetSize(3);
    array.SetAt(0, new Tracked(1, deleted));
    array.SetAt(2, new Tracked(3, deleted));
    array.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
    EXPECT_EQ(array.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(array.GetAt(i), nullptr);
}

TEST(COwningObArray, ReplacingShrinkingDetachingAndDestruction)
{
    std::vector<int> deleted;
    {
        COwningObArray array;
        array.Add(new Tracked(1, deleted));
        array.Add(new Tracked(2, deleted));
        array.Add(new Tracked(3, deleted));
        array.SetAt(0, new Tracked(4, deleted)); // the old object of the slot goes
        EXPECT_EQ(deleted, (std::vector<int>{1}));
        array.SetSize(2);                        // the cut-off slot's object goes
        EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
        // Detach gives up ownership, so the test deletes the object itself. At scope end only
        // object 4 is left for the array's destructor.
        CObject* kept = array.Detach(1);         // ownership handed out
        delete kept;
        EXPECT_EQ(deleted, (std::vector<int>{1, 3, 2}));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 3, 2, 4}));
}

TEST(COwningObList, RemoveHandsBackAndDeleteAllEmpties)
{
    std::vector<int> deleted;
    auto* a = new Tracked(1, deleted);
    auto* b = new Tracked(2, deleted);
    {
        COwningObList list;
        list.AddTail(a);
        list.AddTail(b);
        list.AddTail(new Tracked(3, deleted));
        // Remove does not delete: it returns FALSE the second time because b is no longer held,
        // and the test then deletes b itself, which is why 2 comes first in the log.
        EXPECT_TRUE(list.Remove(b));
        EXPECT_FALSE(list.Remove(b));
        EXPECT_FALSE(list.Contains(b));
        EXPECT_TRUE(list.Contains(a));
        delete b;
        list.DeleteAll();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3}));
        // Added after DeleteAll to show that the list's destructor still deletes what it holds.
        list.AddTail(new Tracked(4, deleted));
    }
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3, 4}));
}
