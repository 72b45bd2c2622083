/*
 * Copies one row of the machine's settings table into Settings, and maps a module name to the
 * system that takes over after the counter. The two functions share no state. The first writes no
 * setting until the whole row has been read.
 */
#include "counter/configuracao_balcao.h"

#include "checkout/consultas_caixa.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"

#include <QStringList>

void AssimilarConfiguracaoBalcao()
{
    // The same list gives the select its columns and Settings its keys, so linha[i] belongs to
    // colunas[i] whatever the order.
    static const QStringList colunas = {"OrdemImpressao",
                                        "OrdemProdutos",
                                        "LeitorPorta",
                                        "LeitorBaudrate",
                                        "LeitorDataBits",
                                        "LeitorStopBits",
                                        "LeitorSerial",
                                        "PerLiberacaoLimiteCredito",
                                        "FormaPagamentoDias",
                                        "FormaPagamentoSenha",
                                        "FormaPagamentoPessoaFisica",
                                        "Numerocaixa",
                                        "ObsOrcamento",
                                        "BalcaoCliente",
                                        "BalcaoVendedor"};
    QStringList lidos;
    for (const QString& coluna : colunas)
        lidos << "ifnull(" + coluna + ",'')";
    const QStringList linha = LinhaCaixa(
        "select " + lidos.join(',') + " from " + NomeTabelaConfigGrl + " limit 0,1", ConexaoCaixaLocal());
    // Without a row the sizes differ, and no setting is touched.
    if (linha.size() != colunas.size())
        return;
    for (int i = 0; i < colunas.size(); ++i)
        Settings().set(colunas[i], linha[i]);
    // The percentage is a number column; the counter reads it as typed on screen (decimal comma).
    const int percentual = int(colunas.indexOf("PerLiberacaoLimiteCredito"));
    // Replaces the raw text the loop has just stored: "12.50" is read as 12.5 and kept as "12,5";
    // an empty value becomes "0".
    Settings().set(colunas[percentual],
                   QString::number(linha[percentual].toDouble(), 'g', 10).replace('.', ','));
}

QString SistemaAoFecharBalcao(const QString& nomeModulo, const QString& anterior)
{
    // The first match wins and case counts, so a name holding both "Zefra" and "Pet" gives
    // "Zefra".
    if (nomeModulo.contains(QStringLiteral("Zefra")))
        return QStringLiteral("Zefra");
    if (nomeModulo.contains(QStringLiteral("Pet")))
        return QStringLiteral("Pet");
    if (nomeModulo == QStringLiteral("OTICA"))
        return QStringLiteral("Otica");
    if (nomeModulo.contains(QStringLiteral("Caixa")))
        return QStringLiteral("Frente de Caixa");
    if (nomeModulo == QStringLiteral("PRODUCAO") || nomeModulo == QStringLiteral("NIVARO AEROVO PRODUCAO"))
        return QStringLiteral("Producao");
    return anterior;
}
