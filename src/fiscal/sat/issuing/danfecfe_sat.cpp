/*
 * Keeps the database side of a document's CF-e. The table is created when a probe fails, the row
 * of a number and environment is read, and an authorised document is turned into plain texts that
 * are stored in that row and in the sale or order header. Storing only updates, so the `danfecfe`
 * row has to be inserted beforehand, which building the input XML does.
 */
#include "fiscal/sat/issuing/danfecfe_sat.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/issuing/cfe_venda_sat.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "schema/declaracao_tabela.h"

#include <stdexcept>

// The probe costs one small query when the table exists, even if it is empty. An SqlError is taken
// to mean that it does not, and the creation routine is picked by name from the fiscal list.
void GarantirTabelaDanfeCFe()
{
    Connection& rede = QvDbGlobal().Rede;
    try {
        rede.query(QStringLiteral("select recno from danfecfe limit 1"));
    } catch (const SqlError&) {
        for (const RotinaCriacao& rotina : RotinasFiscais())
            if (QLatin1String(rotina.nome) == QLatin1String("CriaDanfeCFe"))
                rotina(&rede);
    }
}

// `existe` tells a missing row from a row whose XML columns are still NULL, since both give empty
// texts.
LinhaDanfeCFe LerDanfeCFe(const QString& empresa, const QString& numero, const QString& ambiente)
{
    const ResultSet r = QvDbGlobal().Rede.query(
        "select recno,xmlautorizado,xmlvenda from danfecfe where numero=" + ColocarAspas(numero) +
        " and empresa=" + ColocarAspas(empresa) + " and ambiente=" + ColocarAspas(ambiente) + " limit 1");
    LinhaDanfeCFe l;
    if (r.rows.empty())
        return l;
    l.existe = true;
    l.recno = r.rows[0][0].value_or(QString());
    l.xmlautorizado = r.rows[0][1].value_or(QString());
    l.xmlvenda = r.rows[0][2].value_or(QString());
    return l;
}

CFeAutorizado DadosCFeAutorizado(cfe::TCFe& documento)
{
    CFeAutorizado a;
    a.xml = documento.AsXMLString();
    // The document's ID is "CFe" followed by the key; dropping three characters leaves the 44
    // digits that are stored. An ID without the prefix is kept whole.
    QString chave = documento.infCFe.ID;
    if (chave.startsWith(QLatin1String("CFe")))
        chave = chave.mid(3);
    a.chave = chave;
    // Zeros on the left keep the code at six digits: 123 becomes "000123".
    a.cnf = ZerosEsquerda(documento.ide.cNF, 6);
    a.nserieSAT = QString::number(documento.ide.nserieSAT);
    a.dataHoraEmissao = QDateTime(documento.ide.dEmi(), documento.ide.hEmi()).toString("dd/MM/yyyy HH:mm:ss");
    return a;
}

void GravarCFeAutorizado(const DocumentoSat& doc, const CFeAutorizado& a, const QString& serie,
                         const QString& ambiente)
{
    // The name is joined into the SQL as an identifier, where quoting a value does not apply, so
    // only the known table names may pass.
    const QString tabela = doc.tabela.toLower();
    if (!TabelaDocumentoSat(tabela))
        throw std::invalid_argument("tabela de documento SAT desconhecida");
    Connection& rede = QvDbGlobal().Rede;
    const QString onde =
        " where empresa=" + ColocarAspas(doc.empresa) + " and numero=" + ColocarAspas(doc.numero);
    RunInTransaction(rede, [&] {
        // Only the row of this environment: the same number's row of the other one (a sale sent
        // while the workstation tested in homologation) keeps its own CF-e. A sale whose only row
        // is of the other environment (the setting changed while its answer was awaited) still
        // gets its CF-e stored in it.
        const QString doAmbiente = " and ambiente=" + ColocarAspas(ambiente);
        const bool temLinha =
            !rede.query("select recno from danfecfe" + onde + doAmbiente + " limit 1").rows.empty();
        // `data` is the day of storing, while `DataHora` is the emission time in the CF-e; the two
        // differ when a CF-e is recovered on a later day. Writing `ambiente` also moves a row of
        // the other environment to this one when it is the only row.
        rede.execute("update danfecfe set xmlautorizado=" + ColocarAspas(a.xml) +
                     ",CHV_CFE=" + ColocarAspas(a.chave) + ",cnf=" + ColocarAspas(a.cnf) + ",NR_SAT=" +
                     ColocarAspas(a.nserieSAT) + ",data=" + DataSql(DataHoje().toString("dd/MM/yyyy")) +
                     ",DataHora=" + DataHoraSql(a.dataHoraEmissao) + ",ambiente=" + ColocarAspas(ambiente) +
                     onde + (temLinha ? doAmbiente : QString()));
        rede.execute("update " + tabela + " set nf=" + ColocarAspas(a.cnf) + ",serie=" + ColocarAspas(serie) +
                     ",modelo='59',emissao=" + DataHoraSql(a.dataHoraEmissao) + onde);
    });
}
