// SPDX-License-Identifier: MIT
#include "map/pick_refusal.h"

#include <cstdint>

#include "core/text_rules.h"
#include "map/conquest_rules.h"

// The checks run in PickAllowed's order, so the reason matches the refusal and the result is empty
// exactly when AcceptPick would take the region.
std::u16string PickRefusal(const Campaign& campaign, const std::u16string& text) {
  int32_t a = 0;
  if (!TryStrToInt(text, a)) {
    // Empty text fails to parse; it gets a prompt rather than a quoted empty string.
    if (text.empty()) return u"Введите номер региона";
    return u"«" + text + u"» — не номер региона";
  }
  if (!IsCampaignRegion(campaign, a)) return u"На карте нет региона " + IntToU16(a);
  if (campaign.FreeCaptureMode || campaign.Regions[1].empty()) return {};
  if (campaign.Map[static_cast<size_t>(a)].Host == 1) {
    return u"Регион " + IntToU16(a) + u" уже ваш";
  }
  if (!FindNeighbor(campaign, a, 1)) {
    return u"Регион " + IntToU16(a) + u" не граничит с вашими";
  }
  return {};
}
