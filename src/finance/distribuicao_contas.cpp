#include "finance/distribuicao_contas.h"

#include "finance/identidade_recpag.h"
#include "finance/tipos_conta.h"

#include "core/business/dinheiro.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QDateTime>
#include <cmath>

namespace {

QString DataOuNulo(const QDate& d)
{
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

QString ValorDinheiroSql(double v)
{
    return ColocarAspas(QString::number(v, 'f', 2));
}

qint64 Centavos(double v)
{
    return std::llround(v * 100);
}

// One new entry of a distribution or an apportionment, under its number.
struct NovaParcela
{
    QString tipo, conciliado, tipoLancamento, numeroDocumento, nf, operador, agora;
    QDate pagamento;
    double pago = 0;
};

void InserirParcela(Connection& conexao, const ParcelaDistribuicao& l, const QString& numero,
                    const NovaParcela& n)
{
    const qint64 id = ProximoIdRecpag(conexao);
    conexao.execute("insert into recpag (Empresa,id_recpag,cliente,Documento,DataDocumento,DataVencimento,"
                    "ValorPrevisto,DataPagamento,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,"
                    "FormaPagamento,operador,datahoraatualizado,ClienteConta,TipoLancamento,NumeroDocumento,"
                    "anexado,DocumentoAuxiliar,nf,Historico) values (" +
                    ColocarAspas(l.empresa) + "," + QString::number(id) + "," + ColocarAspas(l.cliente) +
                    "," + ColocarAspas(numero) + "," + DataOuNulo(l.dataDocumento) + "," +
                    DataOuNulo(l.dataVencimento) + "," + ValorDinheiroSql(l.valorPrevisto) + "," +
                    DataOuNulo(n.pagamento) + "," + ValorDinheiroSql(n.pago) + "," +
                    ColocarAspas(n.conciliado) + "," + ColocarAspas(n.tipo) + "," +
                    ColocarAspas(l.custoSecundario) + "," + ColocarAspas(l.custoPrincipal) + "," +
                    ColocarAspas(l.formaPagamento) + "," + ColocarAspas(n.operador) + "," +
                    ColocarAspas(n.agora) + "," + ColocarAspas(l.clienteConta) + "," +
                    ColocarAspas(n.tipoLancamento) + "," + ColocarAspas(n.numeroDocumento) + ",''," +
                    ColocarAspas(numero) + "," + ColocarAspas(n.nf) + "," + ColocarAspas(l.historico) + ")");
}

} // namespace

QString TipoFechado(const QString& tipo)
{
    const QString k = TipoParteRateio(tipo);
    return k == "3" || k == "4" || k == "6" ? k : QString();
}

QString TipoAberto(const QString& tipo)
{
    const QString k = TipoPeloPagamento(tipo, 0);
    return k == "1" || k == "2" || k == "5" ? k : QString();
}

double ValorADistribuir(Connection& conexao, const QStringList& marcados)
{
    if (marcados.isEmpty())
        return 0;
    // Added up exactly and shown to the cent, halves up: entries of 0,125 and 1,88 bring 2,01,
    // where the server's sum in floating point (2,00499...) showed 2,00.
    const ResultSet r = conexao.query(
        "select case when valorreal>0 then valorreal else valorprevisto end from recpag where recno in (" +
        ListaAspas(marcados) + ")");
    Dinheiro soma;
    for (const auto& linha : r.rows)
        soma += Dinheiro::deDouble(linha[0].value_or("0").toDouble());
    return soma.emCentavos().paraDouble();
}

QString RecusaDistribuir(const QString& documentoAuxiliar, const QString& tipoLancamento, bool peloBotao)
{
    if (documentoAuxiliar.startsWith("DT"))
        return "esse documento já foi distribuído !!!";
    if (peloBotao && tipoLancamento.trimmed() != "NORMAL")
        return "Só é possível Distribuir lançamentos do tipo Normal !!!";
    return {};
}

bool DistribuicaoFecha(double aDistribuir, double distribuido)
{
    return Centavos(aDistribuir) == Centavos(distribuido);
}

QString ExecutarDistribuicao(Connection& conexao, const PedidoDistribuicao& p)
{
    PrepararIdRecpag(conexao);
    // The number is drawn before the unit: a counter moved by a unit that then rolls back is
    // simply a skipped number, never one handed out twice.
    QString numero;
    ProximoNumeroDocumento(p.empresa, "DT", "recpag", {}, numero);
    const QString agora = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    const QString operador = ColocarAspas(p.operador);

    RunInTransaction(conexao, [&] {
        QString fechado; // kept from the previous mark for an entry of another kind
        Dinheiro marcado; // what the marked entries bring, as they now stand
        for (const QString& recno : p.marcados) {
            // Locked until the unit ends, and read as it now stands: another workstation may have
            // paid it or put it into a distribution of its own since it was marked.
            const ResultSet r = conexao.query(
                "select valorreal,valorprevisto,tipo,documentoauxiliar from recpag where recno=" +
                ColocarAspas(recno) + " for update");
            if (r.rows.empty())
                continue;
            // An entry a distribution closed carries its number and the mark "{M}".
            if (r.rows[0][3].value_or(QString()).contains("{M}"))
                throw DistribuicaoRecusada(RecusaDistribuir(QStringLiteral("DT"), {}, false));
            const double real = r.rows[0][0].value_or("0").toDouble();
            const QString prevista = r.rows[0][1].value_or("0");
            marcado += Dinheiro::deDouble(real > 0 ? real : prevista.toDouble());
            if (const QString k = TipoFechado(r.rows[0][2].value_or(QString()).trimmed()); !k.isEmpty())
                fechado = k;
            QString sql = "update recpag set tipolancamento='DISTRIBUIDO',tipo=" + ColocarAspas(fechado) +
                          ",conciliado='SIM',operador=" + operador +
                          ",datahoraatualizado=" + ColocarAspas(agora);
            if (real > 0)
                sql += ",documentoauxiliar=" + ColocarAspas(numero + "{M}$");
            else
                sql += ",documentoauxiliar=" + ColocarAspas(numero + "{M}") +
                       ",valorreal=" + ColocarAspas(prevista) + ",datapagamento=" + DataOuNulo(p.hoje);
            conexao.execute(sql + " where recno=" + ColocarAspas(recno));
        }

        // The instalments replace the closed entries to the cent: a marked entry another
        // workstation paid in part or deleted since the panel opened changed the amount, and the
        // instalments typed for the old one would create or lose money.
        Dinheiro parcelas;
        for (const ParcelaDistribuicao& l : p.parcelas)
            parcelas += Dinheiro::deDouble(l.valorPrevisto);
        if (marcado.centavos() != parcelas.centavos())
            throw DistribuicaoRecusada(NomeUsuario + ", o valor dos lançamentos marcados (" +
                                       TextoDinheiro(marcado.emCentavos().paraDouble()) +
                                       ") não confere com o valor distribuído (" +
                                       TextoDinheiro(parcelas.emCentavos().paraDouble()) +
                                       "), foi alterado em outra estação, distribuição não executada !!!");

        const QString base = p.tipoAtual.trimmed();
        for (const ParcelaDistribuicao& l : p.parcelas) {
            double pago = l.valorReal;
            QString tipo;
            QString conciliado = "NÃO";
            if (base == "5" || base == "6") {
                tipo = "6";
                pago = l.valorReal > 0 ? l.valorReal : l.valorPrevisto;
                conciliado = "SIM";
            } else if (const QString aberto = TipoAberto(base); !aberto.isEmpty()) {
                tipo = pago > 0 ? TipoFechado(aberto) : aberto;
            } else {
                tipo = fechado;
            }
            NovaParcela n;
            n.tipo = tipo;
            n.conciliado = conciliado;
            n.tipoLancamento = "DISTRIBUIDOR";
            n.numeroDocumento = l.numeroDocumento;
            n.nf = p.nf;
            n.operador = p.operador;
            n.agora = agora;
            n.pagamento = l.dataPagamento;
            n.pago = pago;
            InserirParcela(conexao, l, numero, n);
        }
    });
    return numero;
}

QString NumeroDistribuicao(const QString& documentoAuxiliar)
{
    const int chave = documentoAuxiliar.indexOf('{');
    return (chave >= 0 ? documentoAuxiliar.left(chave) : documentoAuxiliar).trimmed();
}

int DesfazerDistribuicao(Connection& conexao, const QString& documentoAuxiliar, const QString& operador)
{
    const QString numero = NumeroDistribuicao(documentoAuxiliar);
    if (numero.isEmpty())
        return 0;
    const QString agora = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    return RunInTransaction(conexao, [&] {
        conexao.execute("delete from recpag where documentoauxiliar=" + ColocarAspas(numero));
        // The closed entries carry the number followed by their marker; compared by prefix
        // rather than LIKE, so the number's own characters are never read as a pattern.
        const ResultSet r =
            conexao.query("select recno,tipo,documentoauxiliar from recpag where left(documentoauxiliar," +
                          QString::number(numero.size() + 1) + ")=" + ColocarAspas(numero + "{"));
        for (const auto& linha : r.rows) {
            const QString recno = linha[0].value_or(QString());
            const QString tipo = linha[1].value_or(QString()).trimmed();
            QString sql = "update recpag set tipolancamento='NORMAL',conciliado='NÃO',documentoauxiliar=null,"
                          "operador=" +
                          ColocarAspas(operador) + ",datahoraatualizado=" + ColocarAspas(agora);
            if (!linha[2].value_or(QString()).contains('$')) {
                const QString aberto = TipoAberto(tipo);
                sql += ",tipo=" + ColocarAspas(aberto.isEmpty() ? tipo : aberto) +
                       ",datapagamento=null,valorreal=null";
            }
            conexao.execute(sql + " where recno=" + ColocarAspas(recno));
        }
        return static_cast<int>(r.rows.size());
    });
}

QString RecusaRatear(const QString& tipoLancamento)
{
    if (tipoLancamento.trimmed() != "NORMAL")
        return "Só é possível ratiar lançamentos do tipo Normal !!!";
    return {};
}

QString ExecutarRateio(Connection& conexao, const PedidoRateio& p, QString* linhaRecusada)
{
    PrepararIdRecpag(conexao);
    QString numero;
    ProximoNumeroDocumento(p.empresa, "RT", "recpag", {}, numero);
    const QString agora = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // A source outside the six numbered kinds gives its parts its own kind, never an empty one.
    const QString tipo = TipoParteRateio(p.tipo.trimmed());
    QString emCurso; // the work row whose part is being written
    try {
        RunInTransaction(conexao, [&] {
            emCurso.clear();
            // The source locked and read as it now stands: the parts replace its amount to the
            // cent, and another workstation may have paid it, changed it or apportioned it since
            // the panel opened.
            const ResultSet fonte =
                conexao.query("select valorreal,valorprevisto,tipolancamento from recpag where recno=" +
                              ColocarAspas(p.recno) + " for update");
            if (fonte.rows.empty() || !RecusaRatear(fonte.rows[0][2].value_or(QString())).isEmpty())
                throw DistribuicaoRecusada(RecusaRatear({}));
            const double real = fonte.rows[0][0].value_or("0").toDouble();
            const Dinheiro aRatear =
                Dinheiro::deDouble(real > 0 ? real : fonte.rows[0][1].value_or("0").toDouble());
            Dinheiro ratiado;
            for (const ParcelaDistribuicao& l : p.parcelas)
                ratiado += Dinheiro::deDouble(l.valorPrevisto);
            if (aRatear.centavos() != ratiado.centavos())
                throw DistribuicaoRecusada(
                    NomeUsuario + ", o valor do lançamento (" +
                    TextoDinheiro(aRatear.emCentavos().paraDouble()) + ") não confere com o valor ratiado (" +
                    TextoDinheiro(ratiado.emCentavos().paraDouble()) + "), rateio não executado !!!");
            for (const ParcelaDistribuicao& l : p.parcelas) {
                emCurso = l.recno;
                NovaParcela n;
                n.tipo = tipo;
                n.conciliado = "SIM";
                n.tipoLancamento = "DISTRIBUIDO";
                n.numeroDocumento = "Ref:[" + p.documento + "]";
                n.nf = p.nf;
                n.operador = p.operador;
                n.agora = agora;
                n.pagamento = l.dataVencimento;
                n.pago = l.valorReal > 0 ? l.valorReal : l.valorPrevisto;
                InserirParcela(conexao, l, numero, n);
            }
            emCurso.clear();
            // Still "NORMAL": an entry another workstation apportioned meanwhile keeps that one only.
            if (conexao.execute("update recpag set tipolancamento='DISTRIBUIDOR',operador=" +
                                ColocarAspas(p.operador) + ",documentoauxiliar=" + ColocarAspas(numero) +
                                ",DataHoraAtualizado=" + ColocarAspas(agora) + " where recno=" +
                                ColocarAspas(p.recno) + " and tipolancamento='NORMAL'") != 1)
                throw DistribuicaoRecusada(RecusaRatear({}));
        });
    } catch (const SqlError&) {
        if (linhaRecusada)
            *linhaRecusada = emCurso;
        throw;
    }
    return numero;
}

void DesfazerRateio(Connection& conexao, const QString& recno, const QString& documentoAuxiliar,
                    const QString& operador)
{
    const QString agora = ColocarAspas(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    RunInTransaction(conexao, [&] {
        // The source read under lock: another workstation may have undone the apportionment shown
        // and apportioned the entry again. Undoing the number shown would then return the source
        // to "NORMAL" and leave the new parts behind without their distributor.
        const ResultSet fonte = conexao.query(
            "select documentoauxiliar,tipolancamento from recpag where recno=" + ColocarAspas(recno) +
            " for update");
        if (fonte.rows.empty())
            return;
        const QString numero = fonte.rows[0][0].value_or(QString()).trimmed();
        if (fonte.rows[0][1].value_or(QString()).trimmed() != "DISTRIBUIDOR" || !Rateio(numero))
            return; // undone already
        if (numero != documentoAuxiliar.trimmed())
            throw DistribuicaoRecusada(NomeUsuario + ", o rateio deste lançamento foi alterado em outra "
                                                     "estação, rateio não desfeito !!!");
        conexao.execute("update recpag set tipolancamento='NORMAL',operador=" + ColocarAspas(operador) +
                        ",documentoauxiliar='',DataHoraAtualizado=" + agora +
                        " where recno=" + ColocarAspas(recno));
        conexao.execute("delete from recpag where documentoauxiliar=" + ColocarAspas(numero) +
                        " and tipolancamento='DISTRIBUIDO'");
    });
}
