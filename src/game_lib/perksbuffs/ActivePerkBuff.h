// A running perk or buff: when it runs out on the server's clock, and where it applies.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class ActivePerkBuff : public Object {
public:
    ActivePerkBuff(int id, Ref<msg::PerkBuff> def, std::optional<Date> expiration);

    // A copy that keeps its definition when this one is stopped.
    Ref<ActivePerkBuff> snapshot() const { return make<ActivePerkBuff>(ID, Def, Expiration); }

    int getID() const { return ID; }
    const Ref<msg::PerkBuff>& getDef() const { return Def; }
    // Both are -1 once it is stopped. A definition without a value gives NaN.
    int getType() const;
    double getValue() const;
    int getMinLevel() const;
    bool isStackable() const;
    int getRestriction() const;
    // Both are -1 when absent.
    double getRestrictionFrom() const;
    double getRestrictionTo() const;
    std::optional<Date> getExpiration() const { return Expiration; }
    bool hasStarted() const { return Started; }

    void setExpiration(std::optional<Date> date);
    // In seconds. It never rises, even when the server's clock is set back.
    double expiresIn() const;
    bool isExpired() const { return expiresIn() <= 0; }
    // True while time is left.
    bool update();
    void start();
    void stop(const Callback<>& onDone = {});

    // Whether it applies where the player is now, whatever time it has left.
    bool isActive(bool ignoreLock = false) const;
    bool isSimilarAs(const ActivePerkBuff* other) const { return other && isSimilarAsDef(other->Def); }
    bool isSimilarAsDef(const Ref<msg::PerkBuff>& def) const;
    bool isBetterThan(const ActivePerkBuff* other) const { return other && isBetterThanDef(other->Def); }
    bool isBetterThanDef(const Ref<msg::PerkBuff>& def) const;

private:
    void countFrom(Date expiration);
    void expire();
    void hastenNextLife() const;
    bool restrictionHolds() const;
    bool rangeHolds(int id) const;
    void announce(const char* eventType) const;

    int ID;
    Ref<msg::PerkBuff> Def;
    std::optional<Date> Expiration;
    mutable double ExpiresIn = NOT_A_NUMBER;
    bool Started = false;
    bool Expired = false;
};

} // namespace game_lib
