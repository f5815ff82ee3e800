/*
 * Holds the towns as static tables of UTF-8 town and region pairs and hands them out by list
 * number. The game's draw of 1 to 100 indexes the lists in sequence: draws 1 to 50 take list 1, 51
 * to 80 take list 2 at draw minus 50, and 81 to 100 take list 3 at draw minus 80. The lengths 50,
 * 30 and 20 therefore must add up to the draw's range. Reordering or resizing a list changes which
 * draw gives which town and can leave draws with no town. The region is printed after the hint's
 * lead word, and the town is matched letter by letter after conversion to Windows-1250.
 */
#include "program/town_lists.h"

namespace kalvera {

namespace {

// List 1: draws 1 to 50.
constexpr TownEntry kList1[] = {
    {"praha", "střední čechy"},      {"brno", "jižní morava"},       {"bratislava", "západní slovensko"},
    {"plzeň", "západní čechy"},      {"ostrava", "severní morava"},  {"prostějov", "jižní morava"},
    {"olomouc", "severní morava"},   {"přerov", "severní morava"},   {"jihlava", "jižní morava"},
    {"kladno", "střední čechy"},     {"liberec", "severní čechy"},   {"prachatice", "jižní čechy"},
    {"pardubice", "východní čechy"}, {"kolín", "střední čechy"},     {"opava", "severní morava"},
    {"trutnov", "východní čechy"},   {"turnov", "severní čechy"},    {"písek", "jižní čechy"},
    {"zlýn", "jižní morava"},        {"cheb", "západní čechy"},      {"most", "severní čechy"},
    {"teplice", "severní čechy"},    {"mělník", "střední čechy"},    {"slaný", "střední čechy"},
    {"beroun", "střední čechy"},     {"rakovník", "střední čechy"},  {"aš", "západní čechy"},
    {"strakonice", "jižní čechy"},   {"tábor", "jižní čechy"},       {"znojmo", "jižní morava"},
    {"třebíč", "jižní morava"},      {"poděbrady", "střední čechy"}, {"nymburk", "střední čechy"},
    {"hlínsko", "východní čechy"},   {"kroměříž", "jižní morava"},   {"vyškov", "jižní morava"},
    {"čáslav", "střední čechy"},     {"benešov", "střední čechy"},   {"příbram", "střední čechy"},
    {"neratovice", "střední čechy"}, {"klatovy", "západní čechy"},   {"domažlice", "západní čechy"},
    {"rokycany", "západní čechy"},   {"tachov", "západní čechy"},    {"chodov", "západní čechy"},
    {"sokolov", "západočeský"},      {"kadaň", "severní čechy"},     {"žatec", "severní čechy"},
    {"louny", "severní čechy"},      {"lovosice", "severní čechy"},
};

// List 2: draws 51 to 80, entry = draw - 50.
constexpr TownEntry kList2[] = {
    {"litoměřice", "severní čechy"}, {"děčín", "severní čechy"},       {"rumburk", "severní čechy"},
    {"duchcov", "severní čechy"},    {"litvínov", "severní čechy"},    {"vrchlabí", "východní čechy"},
    {"jaroměř", "východní čechy"},   {"jičín", "východní čechy"},      {"chrudim", "východní čechy"},
    {"litomyšl", "východní čechy"},  {"svitavy", "východní čechy"},    {"choceň", "východní čechy"},
    {"náchod", "východní čechy"},    {"jeseník", "severní morava"},    {"šumperk", "severní morava"},
    {"zábřeh", "severní morava"},    {"rýmařov", "severní morava"},    {"bruntál", "severní morava"},
    {"bohumín", "severní morava"},   {"kopřivnice", "severní morava"}, {"uničov", "severní morava"},
    {"šternberk", "severní morava"}, {"hranice", "severní morava"},    {"havířov", "severní morava"},
    {"třinec", "severní morava"},    {"vsetín", "severní morava"},     {"odry", "severní morava"},
    {"hodonín", "jižní morava"},     {"břeclav", "jižní morava"},      {"blansko", "jižní morava"},
};

// List 3: draws 81 to 100, entry = draw - 80.
constexpr TownEntry kList3[] = {
    {"nitra", "západní slovensko"},     {"trenčín", "západní slovensko"},  {"piešťany", "západní slovensko"},
    {"zvolen", "střední slovensko"},    {"žilina", "západní slovensko"},   {"ružomberok", "střední slovensko"},
    {"poprad", "střední slovensko"},    {"levoča", "střední slovensko"},   {"rožňava", "střední slovensko"},
    {"košice", "východní slovensko"},   {"prešov", "východní slovensko"},  {"michalovce", "východní slovensko"},
    {"bardějov", "východní slovensko"}, {"brezno", "střední slovensko"},   {"lučenec", "střední slovensko"},
    {"myjava", "západní slovensko"},    {"malacky", "západní slovensko"},  {"štrba", "střední slovensko"},
    {"dobšiná", "střední slovensko"},   {"humenné", "východní slovensko"},
};

}  // namespace

// Each town has at most ten letters in Windows-1250, matching positions 1 to 10 of the game's
// Revealed array. The spans view static arrays, so they stay valid for the whole run.
std::span<const TownEntry> TownList(int number) {
  switch (number) {
    case 1:
      return kList1;
    case 2:
      return kList2;
    case 3:
      return kList3;
    // An empty span puts every draw outside the list, so the game goes straight on without
    // choosing a town from it.
    default:
      return {};
  }
}

}  // namespace kalvera
