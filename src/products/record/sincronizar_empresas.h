#pragma once

#include "products/record/validacao_produto.h"

#include <QSet>
#include <QString>
#include <QStringList>

// A shop with several companies in one database keeps one row per company for the same product
// code. When a user who sees more than one company saves a product, chosen changes are copied
// to the same code in the other companies: descriptive fields by the settings, prices and tax
// situations after a question each.

// Which descriptive fields follow, read when the product data module is made. Each key moves
// the field its catalogue item names: `estoquesincronizargrupo` the group and
// `estoquesincronizarsubgrupo` the subgroup (the two were once read crossed, so that ticking
// "Grupo" copied the subgroup).
struct ConfiguracaoSincronizacao
{
    bool ncm = false, grupo = false, subGrupo = false, fornecedor = false, peso = false, tipo = false,
         unidade = false, detalhada = false, localizacao = false;
    bool naoSincronizarPreco = false; // estoquenaosincronizarpreco

    static ConfiguracaoSincronizacao Ler();
};

// One save: the row as stored before it and as saved, the typed prices and tax situations
// (column names in capitals), the companies the user sees and the moment of the change as SQL.
struct SincronizacaoProduto
{
    QString empresa, codigo;
    RegistroProduto antes, depois; // numbers with the decimal comma, as the screen holds them
    QSet<QString> alterados;
    QStringList empresasVisiveis;
    QString momento; // "'yyyy-mm-dd hh:mm:ss'"
};

// The statements of the descriptive fields: one per field for every visible company, the
// product's own included. Nothing when the user sees one company.
// `avisos`, when given, receives the notice shown while each statement runs (empty: none).
QStringList SqlSincronizarDescritivos(const SincronizacaoProduto& s, const ConfiguracaoSincronizacao& c,
                                      QStringList* avisos = nullptr);
// Asks the question of each changed price and tax situation, in their order, and returns the
// statements of the ones answered "SIM": one per other visible company. Nothing is asked when
// the user sees one company; prices are not asked with `naoSincronizarPreco`.
QStringList PerguntarSincronizarPrecos(const SincronizacaoProduto& s, const ConfiguracaoSincronizacao& c,
                                       QStringList* avisos = nullptr);
// Runs the statements on the shared database in one transaction (joining the caller's): a
// failure undoes all of them and passes on.
// Each statement with a notice in `avisos` (same order) shows it while it runs; the notice is
// closed at the end.
void ExecutarSincronizacao(const QStringList& comandos, const QStringList& avisos = {});
