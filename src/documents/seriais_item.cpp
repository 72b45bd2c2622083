/*
 * Records the serial numbers of one document item and keeps the stock table `serie` in step with
 * them. The constructor settles from the item's type whether it is an entry or an exit, and that
 * choice fixes the table used and the direction in which stock moves. Incluir and the two delete
 * methods each open a transaction and change the serial and the stock together; Gerar goes through
 * Incluir for each number. Fechar comes last and writes the item's status from the serials
 * counted.
 */
#include "documents/seriais_item.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/transaction.h"

namespace {

QString Aspas(const QString& texto)
{
    return ColocarAspas(texto);
}

// The document named in the count refusal.
QString NomeDocumentoSerial(const QString& tipo)
{
    if (tipo == "4")
        return "Entrada Interna";
    if (tipo == "2")
        return "Compra";
    if (tipo == "F")
        return "Compra Consignada";
    if (tipo == "7")
        return "Devolução Cliente";
    return {};
}

// A code read by a scanner loses the leading characters the shop set to drop.
QString SerialSemDescarte(const QString& codigo)
{
    // With 2 characters to drop, 99ABC123 becomes ABC123. When something is dropped the rest is
    // also cut to 30 characters; with 0 or less the code passes unchanged.
    const int descartar = int(Settings().number("DescartarDigitos"));
    return descartar > 0 ? codigo.mid(descartar, 30) : codigo;
}

} // namespace

LancamentoSeriais::LancamentoSeriais(Connection& conexao, ItemSeriais item)
    : conexao_(conexao), item_(std::move(item))
{
    // The length is tested because contains() looks for a substring: an empty type, or two letters
    // that happen to be neighbours in the list, would otherwise count as an entry.
    entrada_ = item_.tipo.size() == 1 && QString(TiposComSerieDeEntrada).contains(item_.tipo);
    tabela_ = entrada_ ? "seriecp" : "serievn";
}

// The one condition that says which serials belong to the item, shared by listing and counting so
// that the two agree. Rows with a blank or null company or machine belong to it too. The
// parentheses keep each group of alternatives from escaping the number and product tests.
QString LancamentoSeriais::OndeItem() const
{
    return " where (Empresa=" + Aspas(item_.empresa) +
           " or Empresa='' or Empresa is Null) and Numero=" + Aspas(item_.numero) +
           " and (maquina=" + Aspas(item_.maquina) +
           " or maquina='' or maquina is null) and Codigo=" + Aspas(item_.codigo);
}

std::vector<LinhaSerial> LancamentoSeriais::Seriais() const
{
    std::vector<LinhaSerial> linhas;
    for (const auto& l : LinhasDocumento(conexao_, "select recno,empresa,codigobarra from " + tabela_ +
                                                       OndeItem() + " order by CodigoBarra"))
        linhas.push_back({l.value("recno"), l.value("empresa"), l.value("codigobarra")});
    return linhas;
}

int LancamentoSeriais::Contar(Connection& c) const
{
    const ResultSet r = c.query("select count(*) from " + tabela_ + OndeItem());
    return r.rows.empty() ? 0 : r.rows[0][0].value_or("0").toInt();
}

int LancamentoSeriais::Lancados() const
{
    return Contar(conexao_);
}

// Returns the first reason to refuse, or an empty text when the serial may be stored. It must run
// inside the caller's transaction, since the rows it reads for update stay locked only until that
// ends.
QString LancamentoSeriais::RecusaInclusao(Connection& c, const QString& codigoBarra,
                                          const QString& empresa) const
{
    if (LinhasDocumento(c, "select recno from empresa where descricao=" + Aspas(empresa)).empty())
        return "Empresa [" + empresa + "]  não Encontrada !!!";
    if (codigoBarra.trimmed().isEmpty())
        return "Não é possível gravar um Código em Branco !!!";
    if (entrada_) {
        // Read locked, as the sold serial below: another workstation entering the same serial is
        // waited for and then seen, where a plain read would let both enter it.
        for (const auto& l : LinhasDocumento(
                 c, "select codigo,empresa,numero from seriecp where CodigoBarra=" + Aspas(codigoBarra) +
                        " for update"))
            if (l.value("numero").left(2) == item_.numero.left(2))
                return "Este Código de Barra já existe para o produto (" + l.value("codigo") + " " +
                       l.value("empresa") + " " + l.value("numero") + ") !!!";
    } else if (LinhasDocumento(c, "SELECT recno from serie where codigo=" + Aspas(item_.codigo) +
                                      " and codigobarra=" + Aspas(codigoBarra) +
                                      " and empresa=" + Aspas(empresa) + " for update")
                   .empty()) {
        return "este número de série não está disponível para venda, ou não pertence a este cadastro!";
    }
    // Counts the serial about to be stored. With a quota of 3 and 3 already stored this gives 4,
    // which is refused. The quota is the quantity cut to a whole number, so 2.7 allows 2.
    const int lancados = Contar(c) + 1;
    if (lancados > CotaSeriais())
        return "A quantidade de Números de Série [" + QString::number(lancados) +
               "] está maior que a quantidade da " + NomeDocumentoSerial(item_.tipo) + " [" +
               QString::number(CotaSeriais()) + "], Inclusão Abortada !!!";
    return {};
}

QString LancamentoSeriais::Incluir(const QString& lido, const QString& empresaLinha)
{
    const QString empresa = empresaLinha.trimmed().isEmpty() ? item_.empresa : empresaLinha;
    // Trimmed after the leading characters are dropped, so blanks in front of a scanned code count
    // among those dropped.
    const QString codigoBarra = SerialSemDescarte(lido).trimmed();
    Transaction unidade(conexao_);
    // The count is taken under the lock of the item's serials, so two windows on one item
    // cannot both pass the quota.
    conexao_.query("select recno from " + item_.tabelaItens + " where recno=" + Aspas(item_.recnoItem) +
                   " for update");
    const QString recusa = RecusaInclusao(conexao_, codigoBarra, empresa);
    // No row has been written yet, so a refusal has nothing to undo.
    if (!recusa.isEmpty())
        return recusa;
    conexao_.execute("insert into " + tabela_ + " (empresa,numero,codigo,codigobarra,maquina) values (" +
                     Aspas(empresa) + "," + Aspas(item_.numero) + "," + Aspas(item_.codigo) + "," +
                     Aspas(codigoBarra) + "," + Aspas(item_.maquina) + ")");
    if (entrada_) {
        // Counted after the insert, so the new serial is included in the status.
        MarcarSituacao(conexao_, Contar(conexao_));
        // Adds the serial to stock only when it is not there yet for this company and product,
        // which avoids a second row for one unit.
        if (LinhasDocumento(conexao_, "select recno from serie where Empresa=" + Aspas(empresa) +
                                          " and Codigo=" + Aspas(item_.codigo) +
                                          " and CodigoBarra=" + Aspas(codigoBarra))
                .empty())
            conexao_.execute("insert into serie (empresa,codigo,codigobarra,numero) values (" +
                             Aspas(empresa) + "," + Aspas(item_.codigo) + "," + Aspas(codigoBarra) + "," +
                             Aspas(item_.numero) + ")");
    } else {
        conexao_.execute("delete from serie where codigo=" + Aspas(item_.codigo) +
                         " and codigobarra=" + Aspas(codigoBarra));
    }
    unidade.commit();
    return {};
}

void LancamentoSeriais::ExcluirLinha(Connection& c, const LinhaSerial& linha)
{
    // The document number limits the delete to the stock row this entry created.
    if (entrada_) {
        c.execute("delete from serie where empresa=" + Aspas(linha.empresa) +
                  " and codigobarra=" + Aspas(linha.codigoBarra) + " and numero=" + Aspas(item_.numero));
    } else {
        // The serial goes back to stock under the number of the entry that brought it in, not that
        // of the sale, so deleting that entry later still finds the row. A serial with no entry on
        // record is not put back.
        const auto origem =
            LinhasDocumento(c, "select numero from seriecp where CodigoBarra=" + Aspas(linha.codigoBarra) +
                                   " and Empresa=" + Aspas(linha.empresa) + " limit 1");
        if (!origem.empty())
            c.execute("insert into serie (empresa,codigobarra,codigo,numero) values (" +
                      Aspas(linha.empresa) + "," + Aspas(linha.codigoBarra) + "," + Aspas(item_.codigo) +
                      "," + Aspas(origem.front().value("numero")) + ")");
    }
    c.execute("delete from " + tabela_ + " where recno=" + Aspas(linha.recno));
}

void LancamentoSeriais::Excluir(const QString& recno)
{
    Transaction unidade(conexao_);
    // Searches only this item's own serials, so a recno belonging to another item deletes nothing.
    for (const LinhaSerial& linha : Seriais())
        if (linha.recno == recno)
            ExcluirLinha(conexao_, linha);
    if (item_.tipo == "2")
        MarcarSituacao(conexao_, Contar(conexao_));
    unidade.commit();
}

void LancamentoSeriais::ExcluirTodos()
{
    Transaction unidade(conexao_);
    for (const LinhaSerial& linha : Seriais())
        ExcluirLinha(conexao_, linha);
    // The loop has just deleted every serial of the item, so the count is known to be 0.
    if (item_.tipo == "2")
        MarcarSituacao(conexao_, 0);
    unidade.commit();
}

QString LancamentoSeriais::Gerar(qint64 inicial, int tamanho, int qtde)
{
    for (int i = 0; i < qtde; ++i) {
        // From 98 with a width of 4 and a quantity of 3, the serials passed on are 0098, 0099 and
        // 0100.
        const qint64 valor = inicial + i;
        const QString serial = tamanho > 0 ? ZerosEsquerda(valor, tamanho) : QString::number(valor);
        // Each call commits by itself, so the serials stored before a refusal stay stored. A
        // quantity of 0 stores nothing and returns the empty text of success.
        if (QString recusa = Incluir(serial); !recusa.isEmpty())
            return recusa;
    }
    return {};
}

LancamentoSeriais::Sugestao LancamentoSeriais::Sugerir(Connection& conexao)
{
    Sugestao s;
    // The order is that of text, where 9 comes after 10; serials of equal width sort as their
    // numbers do.
    const auto maior =
        LinhasDocumento(conexao, "select codigobarra from seriecp order by codigobarra desc limit 0,1");
    if (maior.empty()) {
        // With no entry serial yet, the suggestion is 000001, matching the default width of 6.
        s.inicial = ZerosEsquerda(1, 6);
        return s;
    }
    const QString serial = maior.front().value("codigobarra").trimmed();
    s.tamanho = int(serial.size());
    // From 000123 this gives a width of 6 and 000124; keeping the width keeps the next serials in
    // order as text.
    s.inicial = ZerosEsquerda(serial.toLongLong() + 1, s.tamanho);
    return s;
}

void LancamentoSeriais::MarcarSituacao(Connection& c, int lancados)
{
    // A quantity of 3 with 2 serials gives R, and with 3 gives G. The row is found by `recnoItem`,
    // so a new item must have been given its recno before this runs.
    c.execute("update " + item_.tabelaItens + " set converte=" +
              Aspas(item_.qtde - lancados != 0 ? "R" : "G") + " where recno=" + Aspas(item_.recnoItem));
}

void LancamentoSeriais::MarcarSituacao()
{
    MarcarSituacao(conexao_, Lancados());
}

bool LancamentoSeriais::PodeFechar() const
{
    // Partial closing needs the shop's setting as well as type 2 or 4; other types must have all
    // their serials.
    const bool parcial = ConfigAtiva("movserieparcial") && (item_.tipo == "2" || item_.tipo == "4");
    return !(Resta() > 0) || parcial;
}

bool LancamentoSeriais::Fechar()
{
    if (!PodeFechar())
        return false;
    // Written on a partial close too, where the missing serials leave the item at R.
    MarcarSituacao();
    return true;
}
