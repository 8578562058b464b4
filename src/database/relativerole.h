#pragma once
// What a person added or connected becomes to the selected person.

enum class RelativeRole { None, Father, Mother, Sibling, Partner, Child, Unrelated };
