/*
 * Builds the SQL behind the NFC-e list and decides how its rows are shown, edited and deleted.
 * MontarFiltroNFCe turns the typed filter into either a refusal message or a condition with its
 * description, and SqlListaNFCe puts such a condition into a select that joins each danfe row to
 * its sale or service order. PrepararListaNFCe then installs handlers on the dataset, and these
 * read the "mov_" columns that the select names, so the two have to change together. Calculating a
 * row can also write to the database, because it marks the row's movement as issued
 * electronically.
 */
#include "fiscal/nfce/issuing/filtro_nfce.h"

#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <memory>

namespace {

// How a typed value is compared with its column.
enum class ComparacaoFiltroNFCe {
    Prefixo, // like 'value%'
    Contem,  // like '%value%'
    Igual,   // = 'value'
};

// One condition of the filter and the words that describe it, in the order they are joined.
struct CampoFiltroNFCe
{
    // A pointer to a member of the filter, so one loop can read a different field for each table
    // entry through filtro.*valor.
    QString FiltroNFCe::*valor;
    const char* coluna;
    ComparacaoFiltroNFCe comparacao;
    const char* descricao;
};

// The company is compared whole, so "1" does not also bring in "10", while a note number is found
// anywhere in the column: "123" matches "000123". A new text criterion needs only an entry here,
// since MontarFiltroNFCe walks the table.
const CampoFiltroNFCe CamposFiltroNFCe[] = {
    {&FiltroNFCe::Movimento, "danfe.numero", ComparacaoFiltroNFCe::Prefixo, "Movimento"},
    {&FiltroNFCe::Status, "danfe.autorizacao", ComparacaoFiltroNFCe::Prefixo, "Status"},
    {&FiltroNFCe::Empresa, "danfe.empresa", ComparacaoFiltroNFCe::Igual, "Empresa"},
    {&FiltroNFCe::Numero, "danfe.notafiscal", ComparacaoFiltroNFCe::Contem, "Nota fiscal"},
    {&FiltroNFCe::Cliente, "danfe.cliente", ComparacaoFiltroNFCe::Prefixo, "Cliente"},
};

// A period's end as typed: a date, or a date and time to the minute or second.
struct PontaPeriodoNFCe
{
    // Empty and invalid are kept apart because they end differently: two empty ends mean no period
    // at all, while a typed end that cannot be read is refused with a message.
    bool vazia = true;
    bool valida = false;
    QDateTime momento;
};

// With `fim` the missing part of the time is filled upwards, otherwise downwards, so the period
// includes its last day or minute. "05/03/2024" gives 00:00:00 as a start and 23:59:59 as an end.
PontaPeriodoNFCe LerPontaPeriodo(const QString& texto, bool fim)
{
    PontaPeriodoNFCe p;
    // The empty mask ("  /  /       :  ") holds no digit.
    QString t = texto;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char(':'));
    if (t.isEmpty())
        return p;
    p.vazia = false;
    const QString limpo = texto.simplified();
    // A time part left blank in the mask counts as no time: the whole day.
    const QString data = limpo.section(QLatin1Char(' '), 0, 0);
    // Everything after the first space is the time. For "05/03/2024   :  " the simplified text
    // leaves only ":", which is cleared below and read as no time typed.
    QString hora = limpo.section(QLatin1Char(' '), 1).trimmed();
    if (QString(hora).remove(QLatin1Char(':')).trimmed().isEmpty())
        hora.clear();
    const QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return p;
    QTime h;
    if (hora.isEmpty())
        h = fim ? QTime(23, 59, 59) : QTime(0, 0, 0);
    else if (hora.size() <= 5) {
        // Up to five characters is a time without seconds: as an end, "14:30" becomes 14:30:59, so
        // a note issued at 14:30:20 is still inside.
        h = QTime::fromString(hora, QStringLiteral("HH:mm"));
        if (h.isValid() && fim)
            h = h.addSecs(59);
    } else
        h = QTime::fromString(hora, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        return p;
    p.valida = true;
    p.momento = QDateTime(d, h);
    return p;
}

QString TextoMomentoNFCe(const QDateTime& m)
{
    return m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

// Each refusal returns early with its message in Recusa, before Valida, Onde and Descricao are
// set. Callers should test the result before using the condition.
CondicaoFiltroNFCe MontarFiltroNFCe(const FiltroNFCe& filtro)
{
    CondicaoFiltroNFCe r;
    const PontaPeriodoNFCe inicio = LerPontaPeriodo(filtro.EmissaoInicio, false);
    const PontaPeriodoNFCe fim = LerPontaPeriodo(filtro.EmissaoFim, true);
    if (inicio.vazia != fim.vazia) {
        r.Recusa =
            NomeUsuario + QStringLiteral(", quando escolher o período defina o início e fim para prosseguir "
                                         "ou deixe os dois campos de data em branco!");
        return r;
    }
    if (!inicio.vazia) {
        // Both ends are filled from here on. When both are unreadable the message names the start;
        // the end is named only if the start was valid.
        if (!inicio.valida || !fim.valida) {
            r.Recusa = NomeUsuario + QStringLiteral(", a data de ") +
                       (inicio.valida ? QStringLiteral("emissão fim [") + filtro.EmissaoFim.trimmed()
                                      : QStringLiteral("emissão início [") + filtro.EmissaoInicio.trimmed()) +
                       QStringLiteral("] não é válida, Verifique !!!");
            return r;
        }
        if (inicio.momento > fim.momento) {
            r.Recusa =
                NomeUsuario +
                QStringLiteral(", a emissão início não pode ser maior que a emissão fim, Verifique !!!");
            return r;
        }
    }

    // The document kind is always the first condition, so Onde is never empty and can follow the
    // "where" of SqlListaNFCe even when nothing was typed.
    QStringList condicoes{QStringLiteral("danfe.tiponfcnfe=") + ColocarAspas(filtro.Tipo)};
    QStringList descricao;
    if (!inicio.vazia) {
        const QString de = TextoMomentoNFCe(inicio.momento), ate = TextoMomentoNFCe(fim.momento);
        // The limits are built from the normalised text, not from what was typed, so the query and
        // the description show the same seconds. A row with neither a sale nor a service order has
        // null emissions and drops out once a period is given.
        const QString a = DataHoraSql(de), b = DataHoraSql(ate);
        // The emission of the row's own movement, a sale or a service order.
        condicoes << QStringLiteral("((venda.emissao>=") + a + QStringLiteral(" and venda.emissao<=") + b +
                         QStringLiteral(") or (os.emissao>=") + a + QStringLiteral(" and os.emissao<=") + b +
                         QStringLiteral("))");
        descricao << QStringLiteral("Emissão de ") + de + QStringLiteral(" a ") + ate;
    }
    for (const CampoFiltroNFCe& c : CamposFiltroNFCe) {
        const QString valor = (filtro.*c.valor).trimmed();
        if (valor.isEmpty())
            continue;
        const QString coluna = QString::fromLatin1(c.coluna);
        // In a like pattern the backslash escapes the next character: a typed one is a character.
        const QString padrao = QString(valor).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        switch (c.comparacao) {
        case ComparacaoFiltroNFCe::Prefixo:
            condicoes << coluna + QStringLiteral(" like ") + ColocarAspas(padrao + QLatin1Char('%'));
            break;
        case ComparacaoFiltroNFCe::Contem:
            condicoes << coluna + QStringLiteral(" like ") +
                             ColocarAspas(QLatin1Char('%') + padrao + QLatin1Char('%'));
            break;
        // An equality has no pattern, so it takes the value as typed, without the doubled
        // backslashes.
        case ComparacaoFiltroNFCe::Igual:
            condicoes << coluna + QLatin1Char('=') + ColocarAspas(valor);
            break;
        }
        descricao << QString::fromUtf8(c.descricao) + QStringLiteral(": ") + valor;
    }
    r.Valida = true;
    r.Onde = condicoes.join(QStringLiteral(" and "));
    // The kind is not described as a criterion, so an empty list means that neither a period nor a
    // field was filled, and the general wording is used.
    r.Descricao =
        descricao.isEmpty() ? (filtro.Tipo == QLatin1String("NFE") ? QStringLiteral("Todas as NF-e")
                                                              : QStringLiteral("Todas as NFC-e"))
                            : descricao.join(QStringLiteral("; "));
    return r;
}

// The two literal states at the end are the ones FiguraEstadoNFCe draws as contingency.
QStringList EstadosFiltroNFCe()
{
    return {DanfeAutorizado, DanfeCancelada, DanfeDenegada,          DanfeInutilizada,
            DanfePendente,   DanfeOffline,   QStringLiteral("DPEC"), QStringLiteral("FSDA")};
}

// Left joins keep a danfe row whose movement does not exist. The aliases separate the sale's
// columns from the order's, and `final` is appended as it comes, after the condition.
QString SqlListaNFCe(const QString& onde, const QString& final)
{
    return QStringLiteral(
               "select "
               "danfe.recno,danfe.numero,danfe.notafiscal,danfe.cliente,danfe.autorizacao,danfe.nRegDPEC,"
               "danfe.DhRegDPEC,danfe.QtTentou,danfe.tiponfcnfe,danfe.empresa,danfe.danfe,danfe.ambiente,"
               "danfe.maquina,danfe.datahora,"
               "venda.recno as mov_vendarecno,venda.data as mov_vendadata,venda.emissao as mov_vendaemissao,"
               "venda.natureza as mov_vendanatureza,venda.tiponota as mov_vendatiponota,"
               "os.recno as mov_osrecno,os.data as mov_osdata,os.emissao as mov_osemissao,"
               "os.natureza as mov_osnatureza,os.tiponota as mov_ostiponota"
               " from danfe"
               " left join venda on danfe.empresa=venda.empresa and danfe.numero=venda.numero"
               " left join os on danfe.empresa=os.empresa and danfe.numero=os.numero"
               " where ") +
           onde + QLatin1Char(' ') + final;
}

// The columns carry the table name because venda and os also have empresa and numero, so the
// condition stays unambiguous inside the joined select.
QString OndeDocumentoNFCe(const QString& empresa, const QString& numero)
{
    return QStringLiteral("danfe.empresa=") + ColocarAspas(empresa) + QStringLiteral(" and danfe.numero=") +
           ColocarAspas(numero) + QStringLiteral(" and danfe.tiponfcnfe='NFC'");
}

void PrepararListaNFCe(Dataset& lista)
{
    lista.addCalculatedField(QStringLiteral("DataVenda"), FieldType::Date);
    lista.addCalculatedField(QStringLiteral("DataHoraEmissao"), FieldType::DateTime);
    lista.addCalculatedField(QStringLiteral("Natureza"), FieldType::String, 5);
    // The movements marked by this list, so each is marked once however often its row is drawn.
    auto marcados = std::make_shared<QSet<QString>>();
    // The handler holds the set through a shared pointer, so it outlives this function and copies
    // of the handler use the same set. A row without a number or a movement returns before the
    // calculated fields are filled.
    lista.onCalcFields = [marcados](Dataset& d) {
        const QString numero = d.fieldByName(QStringLiteral("numero")).asString();
        if (numero.trimmed().isEmpty())
            return;
        // The row's own movement: its sale, else its service order.
        QString tabela;
        if (!d.fieldByName(QStringLiteral("mov_vendarecno")).isNull())
            tabela = QStringLiteral("venda");
        else if (!d.fieldByName(QStringLiteral("mov_osrecno")).isNull())
            tabela = QStringLiteral("os");
        else
            return;
        // The table name picks the aliases of the select: "venda" leads to mov_vendadata, "os" to
        // mov_osdata. Renaming an alias there breaks these reads.
        const QString prefixo = QStringLiteral("mov_") + tabela;
        d.fieldByName(QStringLiteral("DataVenda"))
            .setRaw(d.fieldByName(prefixo + QStringLiteral("data")).raw());
        d.fieldByName(QStringLiteral("DataHoraEmissao"))
            .setRaw(d.fieldByName(prefixo + QStringLiteral("emissao")).raw());
        d.fieldByName(QStringLiteral("Natureza"))
            .setRaw(d.fieldByName(prefixo + QStringLiteral("natureza")).raw());
        // A movement already marked "E" needs no update, so drawing the list again normally writes
        // nothing.
        if (d.fieldByName(prefixo + QStringLiteral("tiponota")).asString() == QLatin1String("E"))
            return;
        const QString empresa = d.fieldByName(QStringLiteral("empresa")).asString();
        // The separator keeps different pairs apart: company "1" with number "23" would otherwise
        // give the same key as company "12" with number "3". The table is included because a sale
        // and an order may share a number.
        const QString chave = tabela + QLatin1Char('\x1f') + empresa + QLatin1Char('\x1f') + numero;
        if (marcados->contains(chave))
            return;
        marcados->insert(chave);
        ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set tiponota='E' where empresa=") +
                       ColocarAspas(empresa) + QStringLiteral(" and numero=") + ColocarAspas(numero),
                   d.connection());
    };
    // The grid never writes: an edit of the list's row (by the form's rules) is written here.
    lista.readOnly = true;
    lista.updateTable = QStringLiteral("danfe");
    lista.beforePost = [](Dataset& d) {
        Connection& c = ConexaoOuRede(d.connection());
        if (d.state() == Dataset::State::Insert) {
            // The new row's recno is put back into the dataset, since afterPost uses it to find
            // the row again.
            const QString recno = GravarInclusao(d, QStringLiteral("danfe"), &c);
            d.fieldByName(QStringLiteral("recno")).setRaw(recno);
        } else {
            GravarAlteracoes(d, QStringLiteral("danfe"), d.fieldByName(QStringLiteral("recno")).asString());
        }
    };
    // What was written is read back, on the same row.
    lista.afterPost = [](Dataset& d) {
        // Read before the refresh, while the posted row is still the current one.
        const QString recno = d.fieldByName(QStringLiteral("recno")).asString();
        d.refresh();
        d.locate({QStringLiteral("recno")}, {recno});
    };
}

FiguraNFCe FiguraEstadoNFCe(const QString& autorizacao)
{
    // The first match wins and case is ignored. A state that matches no test, such as
    // "NFCEOFFLINE", gets the pending figure.
    const QString s = autorizacao.toUpper();
    if (s.contains(QLatin1String("AUTORIZADO")))
        return FiguraNFCe::Emitida;
    if (s.contains(QLatin1String("PENDENTE")))
        return FiguraNFCe::Pendente;
    if (s.contains(QLatin1String("DPEC")) || s.contains(QLatin1String("FSDA")))
        return FiguraNFCe::Contingencia;
    if (s.contains(QLatin1String("CANCELADA")))
        return FiguraNFCe::Cancelada;
    return FiguraNFCe::Pendente;
}

void ExcluirLinhaListaNFCe(const QString& recno, Connection* conexao)
{
    // The kind is part of the condition, so a recno belonging to another kind of document deletes
    // nothing.
    ConexaoOuRede(conexao).execute(QStringLiteral("delete from danfe where recno=") + ColocarAspas(recno) +
                                   QStringLiteral(" and tiponfcnfe='NFC'"));
}
