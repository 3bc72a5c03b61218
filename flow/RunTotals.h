#pragma once

namespace game {

// What happened over the whole run, for the run report. The locator keeps the one record, so the
// counts outlive every level; parts that count reach it through Locator::Totals(world()). A new counter is
// a field here and a line in ForEach, which gives it its report key.
struct RunTotals {
    int RacksBroken = 0;
    int GoodsTaken = 0;
    int GoodsDelivered = 0;
    int IncomePaid = 0;
    int SalesmenStunned = 0;
    int SalesmenTaken = 0;
    int SalesmenDelivered = 0;
    int ClubHits = 0;

    // Calls `visit(key, value)` for every counter, in report order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("racks_broken", RacksBroken);
        visit("goods_taken", GoodsTaken);
        visit("goods_delivered", GoodsDelivered);
        visit("income_paid", IncomePaid);
        visit("salesmen_stunned", SalesmenStunned);
        visit("salesmen_taken", SalesmenTaken);
        visit("salesmen_delivered", SalesmenDelivered);
        visit("club_hits", ClubHits);
    }
};

}  // namespace game
