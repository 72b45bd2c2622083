#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What each area of the global configuration screen edits, as data: the screen builds the
// pages from it and the save walks the same rows, so an area's fields are listed once.
struct CampoConfig
{
    const char* area;   // the node of the area tree
    const char* aba;    // the inner tab of the area; empty: the area's page itself
    const char* tabela; // the settings table ("configgrl": this workstation's row)
    const char* coluna;
    const char* legenda;
    char tipo; // 'T' text, 'M' memo, 'L' list, 'S' password, 'R' read-only, 'P' folder, 'H' rich text, 'N' a
               // document counter (written at once), 'C' the automatic-login password, stored coded,
               // 'O' options (radio buttons; `lista` holds "value=caption" pairs)
    const char* lista; // 'L': ";"-separated items, or "@table.column" (distinct values),
                       // "@conta" (open accounts), "@impressoras" (the print scheduler's queues),
                       // "@papelcaixa" / "@papelexpedicao" (the papers with the active extra prints),
                       // "@impressaomovimento" (the movement screen's direct prints)
};

// The area tree, in its order: the same for every edition and user.
const QStringList& AreasConfiguracao();
// The fields of one area, in their order.
std::vector<const CampoConfig*> CamposDaArea(const QString& area);
// Every field of every area.
const std::vector<CampoConfig>& CamposConfiguracao();

// The page name of an area: "Pg" + its text without accents, blanks and commas.
QString NomePaginaConfig(const QString& area);

// The flag tree of an area: the table ("cfblob", or "cfgrlblob" for this workstation's flags)
// and the rows it shows. Empty `tabela`: the area has no tree.
// Why the counter picture cannot be shown (after the user's name), or empty when its file is there.
QString RecusaImagemBalcao(const QString& caminho);

struct ArvoreConfig
{
    QString tabela;
    QString condicao;
    bool geral = false; // the general network tree: its toggles take effect at the next login
    QString aba{};      // the tab it stands on when its area has more than one tree
    QString nome{};     // the tree's object name; empty: "Tree" and the area's page name
};
// The flag trees of an area (the network's and this workstation's, where the area has both),
// in tab order; empty for an area without flags.
std::vector<ArvoreConfig> ArvoresDaArea(const QString& area);

// The scale's serial lists by model family: the Filizola BP15 / MF-C 30 lists (also the ones
// any other model keeps from before), or the Toledo lists (no stop bits); with their defaults.
// `muda` false: the model changes no list and has no defaults.
struct ListasBalanca
{
    bool muda = false;
    bool toledo = false;
    QStringList baud, dados, parada, paridade;
    QString padraoBaud, padraoDados, padraoParada, padraoParidade;
};
ListasBalanca ListasDaBalanca(const QString& modelo);
