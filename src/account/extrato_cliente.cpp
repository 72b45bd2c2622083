#include "account/extrato_cliente.h"

#include "account/baixa_cliente.h"
#include "account/recibo_conta.h"

#include "core/business/dinheiro.h"
#include "core/text/conversoes.h"

std::vector<EntradaExtrato> EntradasExtrato(Connection& conexao, const QString& fantasia)
{
    std::vector<EntradaExtrato> saida;
    const ResultSet r =
        conexao.query("select documento,datadocumento,datavencimento,valorprevisto from recpag "
                      "where Cliente=" +
                      ColocarAspas(fantasia) + " and (Tipo=8 or Tipo=2) order by DataDocumento,recno");
    for (const auto& l : r.rows)
        saida.push_back({l[0].value_or(QString()), QDate::fromString(l[1].value_or(QString()), "yyyy-MM-dd"),
                         QDate::fromString(l[2].value_or(QString()), "yyyy-MM-dd"),
                         l[3].value_or("0").toDouble()});
    return saida;
}

double ValorExtrato(const EntradaExtrato& e, const QDate& hoje, double multa, double juros, bool projetar,
                    int diasCarencia)
{
    const double p = e.valor;
    if ((juros > 0 || multa > 0) && e.vencimento.isValid() && e.vencimento < hoje)
        return Centavos(ValorAtualizadoEntrada(p, e.vencimento, hoje, multa, juros, diasCarencia));
    if (projetar && (!e.vencimento.isValid() || e.vencimento >= hoje))
        return ValorComMultaEJuros(p, multa, 0, 0);
    return Centavos(p);
}

QStringList TextoExtrato(const CabecalhoExtrato& c, const std::vector<EntradaExtrato>& entradas)
{
    const QString dupla = "  ==============================================";
    const QString simples = "  ----------------------------------------------";
    QStringList t{"", "", ""};
    t << LinhaCentradaRecibo(c.empresa) << LinhaCentradaRecibo(c.endereco);
    t << dupla << "      Extrato de Contas Pendentes de Cliente    " << dupla;
    t << "  Emissao : " + c.hoje.toString("dd/MM/yyyy") + "      Hora  : " + c.hora;
    t << "  Cliente : " + c.codigo + " " + c.fantasia;
    const QString inicio = entradas.empty() ? QString() : entradas.front().emissao.toString("dd/MM/yyyy");
    const QString fim = entradas.empty() ? QString() : entradas.back().emissao.toString("dd/MM/yyyy");
    t << "  Periodo:" + inicio + "    a    " + fim;
    t << dupla << "    Nota           Emissao    Venct.     Valor  " << dupla;
    double saldo = 0;
    for (const auto& e : entradas) {
        const double v = ValorExtrato(e, c.hoje, c.multa, c.juros, c.projetar, c.diasCarencia);
        saldo += v;
        t << "  " + e.documento.left(19).leftJustified(19) + " " + e.emissao.toString("dd/MM/yy") + " " +
                 e.vencimento.toString("dd/MM/yy") + " " + DinheiroConta(v).rightJustified(8);
    }
    t << simples;
    t << "  Saldo Devedor...............: " + DinheiroConta(saldo).rightJustified(10);
    t << "  Limite de Credito...........: " + DinheiroConta(c.limite).rightJustified(10);
    t << "                              --------------";
    t << "  Limite Disponivel...........: " + c.disponivel.rightJustified(10);
    t << simples;
    for (int i = 0; i < 11; ++i)
        t << "";
    return t;
}

QString ModeloExtrato(const QString& papelExtrato, const QString& caixaPapel, const QString& preContaPapel)
{
    for (const QString& papel : {papelExtrato, caixaPapel, preContaPapel})
        if (!papel.trimmed().isEmpty())
            return papel.trimmed();
    return "Genérica";
}
