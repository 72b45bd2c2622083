#pragma once

#include "products/record/validacao_produto.h"

#include <QString>

// The defaults of a new product row and the values the registry shows without storing them.

// The product kinds, sorted as the registry offers them.
inline const QStringList TiposProduto = {"Consumo",    "Locação", "Matéria Prima",
                                         "Patrimônio", "Produto", "Serviço"};

// A new row: a "Produto", active, not weighed, the ICMS switches off, the moment of creation.
void PadroesNovoProduto(RegistroProduto& produto, const QString& dataHoraServidor);

// The colour legend of the row (status panel 1): the first that applies of service, rental,
// raw material, inactive, negative balance, else "Produto".
QString LegendaProduto(const QString& tipo, const QString& ativo, double saldo);
// The warning of status panel 2: another company than the workstation's, replaced by a
// balance below the minimum.
QString AvisoProduto(const QString& empresa, const QString& empresaPadrao, double minimo, double saldo);

// The registry's caption with its product count; a list limited to the last rows says so.
QString TituloCadastroEstoque(qint64 quantidade, bool listaLimitada);

// The description of a tax situation code: the company's row first, else any row of that code,
// else blank.
QString DescricaoTributo(const QString& empresa, const QString& codigo);
