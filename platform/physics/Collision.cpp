/*
 * Returns a contact by index; past the assertion, a bad index is clamped and an empty list yields
 * a shared default point.
 */
#include "physics/Collision.h"

#include <algorithm>

#include "core/Contract.h"

const ContactPoint& Collision::GetContact(int index) const {
    FC_ASSERT(!contacts.empty() && index >= 0 && index < int(contacts.size()),
              "Collision::GetContact: index out of range; check contactCount()");
    static const ContactPoint none;
    if (contacts.empty()) return none;
    return contacts[std::clamp(index, 0, int(contacts.size()) - 1)];
}
