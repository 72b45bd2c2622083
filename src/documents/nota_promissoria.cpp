/*
 * Builds the promissory notes of a document from its recpag rows, in due-date order. The company's
 * details are read once, from empresa or configgeral, while the customer's are looked up again for
 * each row. All fields are read through CampoNota, which turns a missing row, column or value into
 * empty text, so a note can come back with blank fields.
 */
#include "documents/nota_promissoria.h"

#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"

namespace {

QString CampoNota(const ResultSet& r, size_t linha, const QString& coluna)
{
    // The row bound is tested before the cell is touched, which lets callers ask for row 0 of an
    // empty result.
    for (size_t c = 0; c < r.columns.size(); ++c)
        if (r.columns[c].name.compare(coluna, Qt::CaseInsensitive) == 0)
            return r.rows.size() > linha && r.rows[linha][c] ? *r.rows[linha][c] : QString();
    return {};
}

} // namespace

std::vector<NotaPromissoria> MontarNotasPromissorias(Connection& rede, const QString& empresa,
                                                     const QString& numero)
{
    static const char* const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    QString nome, cnpj, endereco, filtro;
    if (!empresa.isEmpty()) {
        const ResultSet e = rede.query("select razaosocial,cnpj,endereco from empresa where descricao=" +
                                       ColocarAspas(empresa));
        nome = CampoNota(e, 0, "razaosocial");
        cnpj = CampoNota(e, 0, "cnpj");
        endereco = CampoNota(e, 0, "endereco");
        filtro = " and empresa=" + ColocarAspas(empresa);
    } else {
        // With no company given, filtro stays empty and the instalments of every company match.
        const ResultSet c = rede.query("select razaosocial,cnpjempresa,endereco from configgeral limit 1");
        nome = CampoNota(c, 0, "razaosocial");
        cnpj = CampoNota(c, 0, "cnpjempresa");
        endereco = CampoNota(c, 0, "endereco");
    }
    // The document's instalments: the number itself or the number and "-" and the instalment
    // (so VN7 does not take VN77's), compared as text so a "_" or "%" matches only itself.
    const QString prefixo = numero + "-";
    // For "VN7" the prefix is "VN7-", four characters, so "VN7-1" matches while "VN77-1" is cut to
    // "VN77" and does not. The parentheses around the "or" make the company filter apply to both
    // alternatives.
    const ResultSet r = rede.query(
        "select documento,valorprevisto,cliente,datadocumento,datavencimento from recpag where (documento=" +
        ColocarAspas(numero) + " or left(documento," + QString::number(prefixo.size()) +
        ")=" + ColocarAspas(prefixo) + ")" + filtro + " order by datavencimento,documento");
    std::vector<NotaPromissoria> notas;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        NotaPromissoria n;
        n.documento = CampoNota(r, i, "documento");
        n.valor = CampoNota(r, i, "valorprevisto").toDouble();
        n.cliente = CampoNota(r, i, "cliente");
        // Ten characters keep the date and drop any time part; an empty value gives an invalid
        // QDate.
        n.dataDocumento = QDate::fromString(CampoNota(r, i, "datadocumento").left(10), Qt::ISODate);
        const QString vencimento = CampoNota(r, i, "datavencimento").left(10);
        n.vencimento = QDate::fromString(vencimento, Qt::ISODate);
        // The parts are cut by position from yyyy-mm-dd text: "2024-03-05" gives day "05", with
        // its zero, year "2024" and month 3, which is meses[2], "Março".
        n.dia = vencimento.mid(8, 2);
        n.ano = vencimento.left(4);
        const int mes = vencimento.mid(5, 2).toInt();
        // An empty date yields month 0; the range test keeps it from indexing before the table and
        // leaves the name blank.
        n.mes = mes >= 1 && mes <= 12 ? QString::fromUtf8(meses[mes - 1]) : QString();
        n.valorExtenso = ValorPorExtenso(n.valor);
        const ResultSet c = rede.query("select fantasia,endereco,cgc,cpf from cliente where fantasia=" +
                                       ColocarAspas(n.cliente));
        n.emitenteNome = CampoNota(c, 0, "fantasia");
        n.emitenteEndereco = CampoNota(c, 0, "endereco");
        // cgc wins when it is filled in; cpf is used only when cgc is blank.
        n.emitenteCpf =
            CampoNota(c, 0, "cgc").trimmed().isEmpty() ? CampoNota(c, 0, "cpf") : CampoNota(c, 0, "cgc");
        n.empresaNome = nome;
        n.empresaCpf = cnpj;
        n.empresaEndereco = endereco;
        notas.push_back(n);
    }
    return notas;
}
