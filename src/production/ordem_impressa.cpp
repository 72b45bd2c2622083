#include "production/ordem_impressa.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "production/producao_db.h"

#include <algorithm>

double LinhaImpressa::numero(const QString& coluna) const
{
    return valores_.value(coluna.toLower()).toDouble();
}

QDate LinhaImpressa::data(const QString& coluna) const
{
    return QDate::fromString(valores_.value(coluna.toLower()).left(10), "yyyy-MM-dd");
}

const LinhaImpressa* OrdemImpressa::item(qint64 recno, int* indice) const
{
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i]["recno"].toLongLong() == recno) {
            if (indice)
                *indice = int(i);
            return &itens[i];
        }
    return nullptr;
}

std::vector<LinhaImpressa> LerLinhasImpressas(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    std::vector<LinhaImpressa> linhas;
    linhas.reserve(r.rows.size());
    for (const auto& valores : r.rows) {
        LinhaImpressa l;
        for (size_t c = 0; c < r.columns.size() && c < valores.size(); ++c) {
            const ColumnInfo& coluna = r.columns[c];
            const QString valor = valores[c].value_or(QString());
            const QString nome = coluna.name.toLower();
            // Pictures keep their bytes; the text blobs (observations, descriptions) are decoded.
            const bool imagem = nome == "fotoproduto" || nome == "logomarca";
            l.definir(nome, coluna.binary && !imagem ? TextFromStoredBytes(valor.toLatin1()) : valor);
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

namespace {

LinhaImpressa PrimeiraLinhaImpressa(Connection& conexao, const QString& sql)
{
    auto linhas = LerLinhasImpressas(conexao, sql);
    return linhas.empty() ? LinhaImpressa() : std::move(linhas.front());
}

} // namespace

OrdemImpressa LerOrdemImpressa(Connection& conexao, const QString& empresa, const QString& numero,
                               bool prospecto, bool historico)
{
    OrdemImpressa o;
    const TabelasProducao t = TabelasDaProducao(historico);
    const QString chave = " where Empresa=" + ColocarAspas(empresa) + " and Numero=" + ColocarAspas(numero);
    o.producao = PrimeiraLinhaImpressa(conexao, "select * from " + t.producao + chave + " limit 1");
    if (o.producao.vazia())
        return o;
    // Item numbers are numbers: item 100 comes after item 99.
    o.itens =
        LerLinhasImpressas(conexao, "select * from " + t.produtos + chave + " order by Item+0, Item, Recno");
    for (const LinhaImpressa& item : o.itens)
        o.materias.push_back(LerLinhasImpressas(
            conexao, "select * from " + t.matprima + " where id_produto=" + ColocarAspas(item["recno"]) +
                         " order by Sequencia+0, Sequencia, Recno"));
    const QString receber = " where Empresa=" + ColocarAspas(empresa) +
                            " and (tipo=2 or tipo=4) and Documento like " + ColocarAspas(numero + "%") +
                            " order by Documento";
    const QString primeira = historico ? "hstconta" : "recpag", segunda = historico ? "recpag" : "hstconta";
    o.receber = LerLinhasImpressas(conexao, "select * from " + primeira + receber);
    if (o.receber.empty())
        o.receber = LerLinhasImpressas(conexao, "select * from " + segunda + receber);
    const QString cliente = o.producao["cliente"];
    o.cliente = PrimeiraLinhaImpressa(
        conexao, "select * from cliente where fantasia=" + ColocarAspas(cliente) + " limit 1");
    if (o.cliente.vazia())
        o.prospecto = PrimeiraLinhaImpressa(
            conexao, "select * from clipot where fantasia=" + ColocarAspas(cliente) + " limit 1");
    if (o.cliente.vazia() && prospecto) {
        o.cliente = o.prospecto;
        o.clienteProspecto = !o.cliente.vazia();
    }
    o.vendedor = PrimeiraLinhaImpressa(
        conexao, "select * from vendedor where nome=" + ColocarAspas(o.producao["vendedor"]) + " limit 1");
    o.empresa = PrimeiraLinhaImpressa(
        conexao, "select * from empresa where descricao=" + ColocarAspas(empresa) + " limit 1");
    return o;
}

std::vector<DestinoImpressao> LerDestinosImpressao(Connection& conexao)
{
    std::vector<DestinoImpressao> destinos;
    for (const LinhaImpressa& l : LerLinhasImpressas(conexao, "select * from tipoimp order by recno"))
        destinos.push_back({l["tipo"], l["financeiro"] == "S", l["diasentrega"].toInt(), l["observacao"]});
    return destinos;
}
