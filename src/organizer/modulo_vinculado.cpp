/*
 * Turns a short textual reference into menu entries for the documents it designates, each checked
 * against the database first. A reference carries either a record number in square brackets or a
 * document number; the first is tested by existence, the second is looked up in the tables its
 * marks point to. VerificarModulos first settles one record number, then walks the marks and
 * appends an entry for each row found. A failed lookup query counts as nothing found, so the
 * result may simply be empty.
 */
#include "organizer/modulo_vinculado.h"

#include "organizer/sql_organizador.h"

#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"

namespace {

// Each kind is stored with its trailing dash, so a three-character piece of a reference can be
// tested with one substring search.
const QString kTiposVenda = "VN-PP-CP-DF-VC-DV-FR-TR-CC-PF-EI-PE-PD-SI-";

// The row of the table by company and number when a company is given (another company's
// document of the same number is not this one), else by number.
QString RecnoPorNumero(Connection& conexao, const QString& tabela, const QString& empresa,
                       const QString& numero)
try {
    return PrimeiroValorOrganizador(
        conexao, "select recno from " + tabela + " where " +
                     (empresa.isEmpty() ? QString() : "empresa=" + ColocarAspas(empresa) + " and ") +
                     "numero=" + ColocarAspas(numero) + " limit 0,1");
} catch (const SqlError&) {
    // A table missing from the database ends here too, and the caller reads the empty text as no
    // match.
    return {};
}

// A table this installation does not have holds nothing.
bool Existe(Connection& conexao, const QString& tabela, const QString& recno)
{
    if (recno.isEmpty())
        return false;
    try {
        return !PrimeiroValorOrganizador(conexao, "select recno from " + tabela +
                                                      " where recno=" + ColocarAspas(recno) + " limit 0,1")
                    .isEmpty();
    } catch (const SqlError&) {
        return false;
    }
}

bool VendaNaReferencia(const QString& r)
{
    // In 001-VN-123 the four characters 001- are skipped and the piece is VN-; a reference that
    // begins with VN- is caught by the other piece. The size tests matter because a shorter piece,
    // even an empty one, could also be found inside the list.
    const QString meio = r.mid(4, 3).toUpper();
    const QString inicio = r.left(3).toUpper();
    return (meio.size() == 3 && kTiposVenda.contains(meio)) ||
           (inicio.size() == 3 && kTiposVenda.contains(inicio)) || r.left(2).toUpper() == "PV";
}

} // namespace

QList<EntradaModulo> VerificarModulos(Connection& conexao, const QString& referenciaDada,
                                      const QString& empresa)
{
    QString referencia = referenciaDada.trimmed();
    const QString maiuscula = referencia.toUpper();
    QString recno;
    if (referencia.contains('[')) {
        // From FIN=[123] this takes what lies between the brackets, 123, and keeps its digits.
        // Without a closing bracket the rest of the text is used.
        const QString depois = referencia.mid(referencia.indexOf('[') + 1);
        recno = SomenteNumeros(depois.left(depois.indexOf(']')).trimmed());
    } else {
        // The number is searched without what follows -F, so 001-VN-123-F1 is looked up as
        // 001-VN-123. The marks further down are mostly tested on the text saved before this cut.
        if (referencia.contains("-F"))
            referencia = referencia.left(referencia.indexOf("-F"));
        if (referencia.contains("OP-") || referencia.contains("OR-"))
            if (const QString r = RecnoPorNumero(conexao, "producao", empresa, referencia); !r.isEmpty())
                recno = r;
        // A hit here replaces the record number found in `producao`; a table without a match
        // leaves the earlier one standing.
        if (referencia.contains("OS-") || referencia.contains("OR-"))
            if (const QString r = RecnoPorNumero(conexao, "os", empresa, referencia); !r.isEmpty())
                recno = r;
        if (VendaNaReferencia(referencia))
            if (const QString r = RecnoPorNumero(conexao, "venda", empresa, referencia); !r.isEmpty())
                recno = r;
    }
    QList<EntradaModulo> entradas;
    auto por = [&](const QString& tabela, const QStringList& legendas, const QStringList& tipos) {
        // A record number in brackets names the row; without one, the record number was found by
        // the number in some table, and in another table it would name an unrelated row.
        const bool colchetes = referencia.contains('[');
        const QString r = !colchetes ? RecnoPorNumero(conexao, tabela, empresa, referencia) : QString();
        const QString achado =
            !r.isEmpty() ? r : (colchetes && Existe(conexao, tabela, recno) ? recno : QString());
        if (achado.isEmpty())
            return false;
        // One row can give several entries, as a quote does for its two screens, so both lists
        // must have the same length and order.
        for (int i = 0; i < legendas.size(); ++i)
            entradas << EntradaModulo{legendas[i], tipos[i], achado};
        return true;
    };
    // These kinds are reached by record number alone, and an empty number makes Existe answer
    // false without a query.
    auto porRecno = [&](const QString& tabela, const QString& legenda) {
        if (Existe(conexao, tabela, recno))
            entradas << EntradaModulo{legenda, legenda, recno};
    };
    if (maiuscula.contains("OP-"))
        por("producao", {"Produção"}, {"Produção"});
    else if (maiuscula.contains("OR-")) {
        por("producao", {"Produção"}, {"Produção"});
        por("os", {"Orçamento", "Oficina"}, {"Orçamento", "Oficina"});
    } else if (maiuscula.contains("PRJ="))
        porRecno("projeto", "Projeto");
    else if (maiuscula.contains("FIN=") || maiuscula.contains("COB="))
        porRecno("recpag", "Financeiro");
    else if (maiuscula.contains("CTR="))
        porRecno("clicont", "Contrato Nivaro");
    else if (maiuscula.contains("ATA="))
        porRecno("ata", "Ata");
    else if (maiuscula.contains("PRO="))
        porRecno("procedimento", "Procedimento");
    else if (VendaNaReferencia(referencia))
        por("venda", {"Movimento"}, {"Movimento"});
    // These marks are tested apart from the chain above, and the table name doubles as the
    // document kind. The first mark that matches ends the search.
    const std::pair<const char*, const char*> sindicato[] = {
        {"LIC=", "sindicatolicitacao"}, {"PRC=", "sindicatoprocesso"},    {"JUR=", "sindicatojuridico"},
        {"SDC=", "sindicatodocumento"}, {"COM=", "sindicatocomunicacao"}, {"DPS=", "sindicatodespesa"}};
    bool uniao = false;
    for (const auto& [marca, tabela] : sindicato)
        if (maiuscula.contains(marca)) {
            // Set even when the record does not exist, so a union reference is never tried as a
            // service order below.
            uniao = true;
            if (Existe(conexao, tabela, recno))
                entradas << EntradaModulo{"Sindicato", tabela, recno};
            break;
        }
    if (!uniao && maiuscula.contains("OS-") && Existe(conexao, "os", recno)) {
        entradas << EntradaModulo{"Ordem de Serviço", "Ordem de Serviço", recno};
        entradas << EntradaModulo{"Oficina", "Oficina", recno};
    }
    return entradas;
}
