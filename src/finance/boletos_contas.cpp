/*
 * Prepares receivables for boletos: checks the chosen entries, numbers them, builds the payer text
 * and fills a work table. MontarTrabalhoBoletos ties the pieces together, calling DarNossoNumero
 * and ComplementoPagador for each entry it finds. RecusaBoletos is for the caller to ask
 * beforehand, as the fill does not repeat its checks. Entries, accounts and customers go through
 * `conexao`, the work table through `trabalho`.
 */
#include "finance/boletos_contas.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"

namespace {

// No row, a null and an empty text all come back as an empty string; DarNossoNumero treats the
// three alike.
QString UmValor(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

} // namespace

QString DarNossoNumero(Connection& conexao, const QString& conta, const QString& recno)
{
    const QString atual =
        UmValor(conexao, "select numerodocumento from recpag where recno=" + ColocarAspas(recno));
    if (!atual.trimmed().isEmpty())
        return atual.trimmed();
    // Each pass takes a fresh number from the account's counter. With the counter at 41 and 42
    // already on a received entry, the first pass gets 42 and goes round again, the second gets
    // 43. An account that matches no row updates nothing and ends the loop with an empty result.
    for (;;) {
        // LAST_INSERT_ID(expr) hands this session the value the statement wrote: the read and the
        // write are one step on the server.
        if (conexao.execute("update conta set nossonumero=last_insert_id(coalesce(nossonumero,0)+1) where "
                            "clienteconta=" +
                            ColocarAspas(conta)) == 0)
            return {};
        // Read on the same connection right after the update, because the value belongs to the
        // session that ran it.
        const QString numero = QString::number(conexao.lastInsertId());
        if (!UmValor(conexao, "select recno from recpag where (tipo='2' or tipo='4') and numerodocumento=" +
                                  ColocarAspas(numero) + " and clienteconta=" + ColocarAspas(conta))
                 .isEmpty())
            continue;
        // The blank test inside the update decides the race: a count other than 1 means this call
        // did not number the entry.
        if (conexao.execute("update recpag set numerodocumento=" + ColocarAspas(numero) +
                            " where recno=" + ColocarAspas(recno) +
                            " and (numerodocumento is null or trim(numerodocumento)='')") == 1)
            return numero;
        // Another workstation numbered the entry meanwhile: its number holds, this one is skipped.
        return UmValor(conexao, "select numerodocumento from recpag where recno=" + ColocarAspas(recno))
            .trimmed();
    }
}

QStringList RecusaBoletos(Connection& conexao, const QList<QPair<QString, QString>>& contasFormas,
                          bool marcados)
{
    if (contasFormas.isEmpty())
        return {NomeUsuario + " não foram encontrados registros para gerar boleto !!!"};
    // Both flags refuse just on an explicit 'N'; a null or blank one leaves the form allowed.
    // Names are upper-cased here and at the lookup, so case does not matter.
    QStringList permitidas;
    for (const auto& l : conexao
                             .query("select descricao from formapag where coalesce(usarboleto,'')<>'N' and "
                                    "coalesce(ativo,'')<>'N'")
                             .rows)
        permitidas << MaiusculasSql(l[0].value_or(QString()));
    const QString primeira = contasFormas.first().first;
    // Both checks of an entry are told before the checking stops: an entry of another account whose
    // payment form is not allowed either gives both refusals, so one correction is not followed by
    // a second refusal of the same entry.
    QStringList recusas;
    for (const auto& [conta, forma] : contasFormas) {
        const bool outra = marcados ? conta != primeira : MaiusculasSql(conta) != MaiusculasSql(primeira);
        if (outra)
            recusas << NomeUsuario + " existem contas diferentes para geração de boleto !!!";
        if (!permitidas.contains(MaiusculasSql(forma)))
            recusas << NomeUsuario + " forma de pagamento " + forma +
                           " não autorizada para geração de boleto !!!";
        if (!recusas.isEmpty())
            break;
    }
    return recusas;
}

QString ComplementoPagador(Connection& conexao, const QString& fantasia)
{
    const ResultSet r =
        conexao.query("select fantasia,cgc,nome,cpf,enderecocob,bairrocob,cidadecob,ufcob,cepcob,"
                      "endereco,numero,bairro,cidade,uf,cep from cliente where fantasia=" +
                      ColocarAspas(fantasia) + " limit 1");
    if (r.rows.empty())
        return {};
    const auto v = [&r](int i) { return r.rows[0][i].value_or(QString()); };
    QString linha;
    const QString cgc = v(1);
    if (!cgc.trimmed().isEmpty()) {
        // The last piece is eight characters with no separator put before it, so the slash and the
        // dash come from the stored text: 12345678/0001-95 is printed as 12.345.678/0001-95.
        const QString cnpj = cgc.mid(0, 2) + "." + cgc.mid(2, 3) + "." + cgc.mid(5, 3) + cgc.mid(8, 8);
        linha = v(2) != v(0) ? v(2) + " (" + v(0).left(10) + ")   CNPJ:" + cnpj : v(2) + "  CNPJ:" + cnpj;
    } else {
        linha = v(2) + "   CPF:" + v(3);
    }
    linha += "\n";
    // The collection street alone decides: when it is filled, its district, city, state and
    // postcode go with it, even blank ones, and the two addresses are not mixed.
    if (!v(4).trimmed().isEmpty())
        return linha + v(4) + " " + v(5) + "\n" + v(6) + " - " + v(7) + " - Cep:" + v(8);
    return linha + v(9) + "," + v(10) + " " + v(11) + "\n" + v(12) + " - " + v(13) + " - Cep:" + v(14);
}

int MontarTrabalhoBoletos(Connection& conexao, Connection& trabalho, const QString& tabela,
                          const QStringList& recnos)
{
    trabalho.execute("delete from " + tabela);
    int escritas = 0;
    // The work table is the set of boletos the next issue prints or sends: a fill cut short is
    // emptied, never left for that issue as part of the selection.
    struct Esvaziar
    {
        Connection& trabalho;
        const QString& tabela;
        bool pronto = false;
        // Also runs when an exception leaves the fill. Its own delete must not throw, since an
        // exception leaving a destructor during unwinding ends the program.
        ~Esvaziar()
        {
            if (pronto)
                return;
            try {
                trabalho.execute("delete from " + tabela);
            } catch (...) {
                // The failure that stopped the fill is the one reported.
            }
        }
    } esvaziar{trabalho, tabela};
    for (const QString& recno : recnos) {
        const ResultSet r =
            conexao.query("select DataDocumento,NumeroDocumento,DataVencimento,nf,ValorPrevisto,"
                          "Documento,Cliente,ClienteConta from recpag where recno=" +
                          ColocarAspas(recno));
        // A key without a row is skipped, so the count returned can be lower than the number of
        // keys.
        if (r.rows.empty())
            continue;
        const auto v = [&r](int i) { return r.rows[0][i]; };
        const QString conta = v(7).value_or(QString());
        // Numbering comes after the row was read, so v(1) may still be blank; the insert uses this
        // result instead.
        const QString numero = DarNossoNumero(conexao, conta, recno);
        const auto valor = [](const std::optional<QString>& t) {
            return t ? ColocarAspas(*t) : QStringLiteral("null");
        };
        trabalho.execute("insert into " + tabela +
                         " (DataDocumento,NumeroDocumento,DataVencimento,nf,ValorPrevisto,Documento,Cliente,"
                         "ClienteConta,Complemento) values (" +
                         valor(v(0)) + "," + ColocarAspas(numero) + "," + valor(v(2)) + "," + valor(v(3)) +
                         "," + valor(v(4)) + "," + valor(v(5)) + "," + valor(v(6)) + "," +
                         ColocarAspas(conta) + "," +
                         ColocarAspas(ComplementoPagador(conexao, v(6).value_or(QString()))) + ")");
        ++escritas;
    }
    esvaziar.pronto = true;
    return escritas;
}
