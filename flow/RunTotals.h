#pragma once

namespace game {

// What happened over the whole run, for the run report. The locator keeps the one record, so the
// counts outlive every level; parts that count reach it through Locator::Totals(). A new counter is
// a field here and a line in ForEach, which gives it its report key.
struct RunTotals {
    int RacksBroken = 0;
    int GoodsTaken = 0;
    int GoodsDelivered = 0;
    int IncomePaid = 0;

    // Calls `visit(key, value)` for every counter, in report order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("racks_broken", RacksBroken);
        visit("goods_taken", GoodsTaken);
        visit("goods_delivered", GoodsDelivered);
        visit("income_paid", IncomePaid);
    }
};

}  // namespace game
