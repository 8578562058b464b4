#pragma once
// Sorting lists of texts in place, ascending by their Windows-1252 bytes:
// capitals before small letters, a text before a longer one that begins with
// it. Equal texts may end up in any order.

#include <QStringList>

// Sorts the whole list.
void SortStringArray(QStringList& list);

// Sorts the elements lo..hi (0-based, both included); the others stay where
// they are. Bounds outside the list are narrowed to it.
void QuickSortStrings(QStringList& list, int lo, int hi);
