/*
 * Builds the queries, checks and texts behind deliveries, their assembly items and the technical
 * assistance on those items. The tables hang in a chain: etmanutencao points to etmontagem by
 * id_montagem, and etmontagem to etentrega by id_entrega. The list filter, the refusals to delete
 * and the assistance rows all follow that chain. A refusal is a text to show, and an empty one
 * means the action may go on. Only AdicionarMontagensAutomaticas writes to the database.
 */
#include "documents/entregas_movimento.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

namespace {

// Looks at the first character only: an untouched mask such as "  /  /    " counts as empty, while
// text that starts with anything but a space goes on to DataSql as it is.
bool Preenchida(const QString& data)
{
    return !data.isEmpty() && data.at(0) != ' ';
}

QString Like(const QString& texto)
{
    return ColocarAspas(texto + "%");
}

} // namespace

// Turns each filled filter into a condition, the joins it needs and a piece of the description.
// The conditions are tied by "and", so filters narrow one another; with none filled there is no
// where and all deliveries are listed.
ConsultaEntrega MontarConsultaEntregas(const FiltroEntrega& f)
{
    QStringList condicoes, juncoes;
    QString descricao;
    // Adds a join once, comparing its whole text. Filters that need the same table must pass the
    // same string, or it would be joined twice under one name, which SQL refuses.
    auto juntar = [&](const QString& j) {
        if (!juncoes.contains(j))
            juncoes << j;
    };
    const QString juncaoVenda =
        " inner join venda on venda.numero=etentrega.numero and venda.empresa=etentrega.empresa ";
    if (!f.numero.trimmed().isEmpty()) {
        condicoes << "etentrega.numero like " + Like(f.numero.trimmed());
        descricao += "(numero +/- " + f.numero.trimmed() + ")";
    }
    if (!f.empresa.trimmed().isEmpty()) {
        condicoes << "etentrega.empresa=" + ColocarAspas(f.empresa.trimmed());
        descricao += "(empresa=" + f.empresa.trimmed() + ")";
    }
    if (!f.nomeCliente.trimmed().isEmpty()) {
        condicoes << " venda.cliente like " + Like(f.nomeCliente.trimmed());
        juntar(juncaoVenda);
        descricao += "(cliente=" + f.nomeCliente.trimmed() + ")";
    }
    if (!f.motorista.trimmed().isEmpty()) {
        condicoes << " motorista.apelido like " + Like(f.motorista.trimmed());
        juntar(" inner join vendedor motorista on motorista.id_vendedor=etentrega.id_motorista ");
        descricao += "(motorista=" + f.motorista.trimmed() + ")";
    }
    const struct
    {
        const QString& data;
        const char* coluna;
        const char* operador;
        const char* rotulo;
    } datas[] = {
        {f.prazoInicio, "prazoentrega", ">=", "(prazo>="},
        {f.prazoFim, "prazoentrega", "<=", "(prazo<="},
        {f.entregaInicio, "dataentrega", ">=", "(entrega>="},
        {f.entregaFim, "dataentrega", "<=", "(entrega<="},
        {f.montagemInicio, "datamontagem", ">=", "(montagem>="},
        {f.montagemFim, "datamontagem", "<=", "(montagem<="},
    };
    for (const auto& d : datas)
        if (Preenchida(d.data)) {
            condicoes << QString(" etentrega.") + d.coluna + d.operador + DataSql(d.data);
            descricao += d.rotulo + d.data + ")";
        }
    // With dataentrega null the comparison is not true, so a delivery past its deadline but not
    // yet made is left out.
    if (f.entregaAtrasada) {
        condicoes << " etentrega.dataentrega>etentrega.prazoentrega and etentrega.prazoentrega is not null";
        descricao += "(Entrega atraso)";
    }
    // The assembly items are joined only when a condition reads them, and then the list is
    // grouped by delivery: a delivery with several items is still one row.
    const QString juncaoMontagem = " left join etmontagem on etmontagem.id_entrega=etentrega.recno ";
    // With only one end of the period the whole block is skipped and opcaoAssistencia has no
    // effect. etmontagem is joined first because the next join reads etmontagem.recno.
    if (Preenchida(f.assistenciaInicio) && Preenchida(f.assistenciaFim)) {
        juntar(juncaoMontagem);
        juntar(" inner join etmanutencao on etmanutencao.id_montagem=etmontagem.recno ");
        const QString d1 = DataSql(f.assistenciaInicio), d2 = DataSql(f.assistenciaFim), t = DataSql(f.hoje);
        const QString entre = "etmanutencao.prazosolucao>=" + d1 + " and etmanutencao.prazosolucao<=" + d2;
        const QString prazos = "(Prazo>=" + f.assistenciaInicio + ")" + "(Prazo<=" + f.assistenciaFim + ")";
        // With a period from day 1 to day 30 and hoje on day 10, option 1 gives the unsolved ones
        // due from 10 to 30 and the default those due from 1 to 9. Options 2 and 3 compare the
        // solution with the deadline and ignore hoje.
        switch (f.opcaoAssistencia) {
        case 1:
            condicoes << entre + " and etmanutencao.prazosolucao>=" + t +
                             " and etmanutencao.solucionado is null";
            descricao += "(Pendente sem atraso)" + prazos + "(Prazo>=" + f.hoje + ")";
            break;
        case 2:
            condicoes << " etmanutencao.solucionado>etmanutencao.prazosolucao and " + entre;
            descricao += "(Atraso concluído)" + prazos;
            break;
        case 3:
            // A null solucionado already fails the first comparison; the floor also keeps out
            // values up to that moment, which would otherwise pass as solved in time.
            condicoes << " etmanutencao.solucionado<=etmanutencao.prazosolucao and " + entre +
                             " and etmanutencao.solucionado>" + ColocarAspas("1900-01-01 23:00:00");
            descricao += "(concluído dentro prazo)" + prazos;
            break;
        default:
            condicoes << entre + " and etmanutencao.prazosolucao<" + t +
                             " and etmanutencao.solucionado is null";
            descricao += "(Pendente atraso)" + prazos + "(Prazo<" + f.hoje + ")";
        }
    }
    if (f.comObservacao) {
        condicoes << " etentrega.observacao<>" + ColocarAspas("");
        descricao += "(Observação preenchida)";
    }
    // With the assistance filter on as well, both conditions read the same etmontagem row: the
    // item with the assistance must be the one given to this fitter.
    if (!f.montador.trimmed().isEmpty()) {
        condicoes << " montador.apelido like " + Like(f.montador.trimmed());
        juntar(juncaoMontagem);
        juntar(" inner join vendedor montador on etmontagem.id_montador=montador.id_vendedor ");
        descricao += "(montador=" + f.montador.trimmed() + ")";
    }
    ConsultaEntrega c;
    c.sql = "select etentrega.* from etentrega " + juncoes.join("") +
            (condicoes.isEmpty() ? QString() : " where " + condicoes.join(" and ")) +
            " group by etentrega.recno order by etentrega.datahoraentrega desc,etentrega.prazoentrega";
    c.descricao = descricao;
    return c;
}

// Adds an assembly item for each product of the sale marked "montar" and returns how many were
// added. An existing item is looked for by id_vendadet alone, so one already in another delivery
// is skipped too. Search and insert share a transaction because the lock taken by "for update"
// lasts only until it ends.
int AdicionarMontagensAutomaticas(Connection& c, const QString& recnoEntrega, const QString& empresa,
                                  const QString& numero, const QString& idUsuario)
{
    return RunInTransaction(c, [&] {
        int novos = 0;
        // The fixed order makes two workstations working on the same sale take their locks in the
        // same sequence.
        const auto itens = LinhasDocumento(
            c, "select vendadet.recno from vendadet inner join estoque on estoque.codigo=vendadet.codigo "
               "where vendadet.empresa=" +
                   ColocarAspas(empresa) + " and vendadet.numero=" + ColocarAspas(numero) +
                   " and estoque.EstoqueExtra3=" + ColocarAspas("montar") + " order by vendadet.recno");
        for (const LinhaDocumento& item : itens) {
            const QString recno = item.value("recno");
            // A locking read: it waits for another workstation adding the same item's assembly
            // and then sees its row, where a plain read would let both add one.
            if (!c.query("select recno from etmontagem where id_vendadet=" + ColocarAspas(recno) +
                         " limit 1 for update")
                     .rows.empty())
                continue;
            c.execute("insert into etmontagem (id_vendadet,id_usuario,id_entrega)  VALUES (" +
                      ColocarAspas(recno) + "," + ColocarAspas(idUsuario) + "," + ColocarAspas(recnoEntrega) +
                      ")");
            ++novos;
        }
        return novos;
    });
}

QString RecusaExcluirEntrega(Connection& c, const QString& recno)
{
    if (c.query("select recno from etmontagem where id_entrega=" + ColocarAspas(recno) + " limit 1")
            .rows.empty())
        return {};
    return NomeUsuario + ", não é possível excluir a entrega " + "pois existe montagem associada, será " +
           "necessário excluir isso primeiro !!!";
}

// The rule of RecusaExcluirEntrega one level down, so a delivery is cleared from the bottom up:
// assistance, then assembly item, then delivery.
QString RecusaExcluirMontagem(Connection& c, const QString& recno)
{
    if (c.query("select recno from etmanutencao where id_montagem=" + ColocarAspas(recno) + " limit 1")
            .rows.empty())
        return {};
    return NomeUsuario + ", não é possível excluir o ítem " +
           "de montagem pois existe assintência técnica associado, será " +
           "necessário excluir isso primeiro !!!";
}

const QStringList& TiposOcorrencia()
{
    static const QStringList tipos = {"Entrega", "Montagem", "Fábrica", "Mal uso"};
    return tipos;
}

QString RecusaTipoOcorrencia(const QString& digitado)
{
    for (const QString& t : TiposOcorrencia())
        if (MaiusculasSql(t) == MaiusculasSql(digitado))
            return {};
    return NomeUsuario + " [" + digitado + "] está incorreto, esse campo só " +
           "pode ser alterado clicando e escolhendo entre as opções " + "disponíveis !!!";
}

// Blank numbers are skipped, and a comma is added only when the line already holds something: "A",
// "" and "C" give "A,C".
QString TelefonesNotaMontagem(const QString& residencial, const QString& comercial, const QString& celular)
{
    QString linha;
    for (const QString& fone : {residencial, comercial, celular})
        if (!fone.trimmed().isEmpty())
            linha += (linha.isEmpty() ? QString() : QStringLiteral(",")) + fone;
    return linha;
}

// Drops the first three characters and keeps at most ten: "ABC0123456789X" gives "0123456789", and
// three characters or fewer give an empty text.
QString NumeroNotaMontagem(const QString& numero)
{
    return numero.mid(3, 10);
}

// Gives one row per delivery even when the lookups find nothing; those fields then stay empty. It
// runs three queries for each delivery, and a fourth when there is an assembly item. The query
// passed in must yield numero, empresa and recno.
std::vector<LinhaAssistencia> LinhasAssistencia(Connection& c, const QString& sqlEntregas)
{
    std::vector<LinhaAssistencia> linhas;
    for (const LinhaDocumento& e : LinhasDocumento(c, sqlEntregas)) {
        LinhaAssistencia l;
        l.documento = e.value("numero");
        const auto venda =
            LinhasDocumento(c, "select cliente from venda where numero=" + ColocarAspas(e.value("numero")) +
                                   " and empresa=" + ColocarAspas(e.value("empresa")) + " limit 1");
        l.cliente = venda.empty() ? QString() : venda.front().value("cliente");
        const auto cliente =
            LinhasDocumento(c, "select FoneResidencial,Celular,FoneComercial from cliente where fantasia=" +
                                   ColocarAspas(l.cliente) + " limit 1");
        if (!cliente.empty())
            l.fone = cliente.front().value("foneresidencial") + " " + cliente.front().value("celular") + " " +
                     cliente.front().value("fonecomercial");
        // Only the item with the highest recno is shown, and assistance is searched for that item
        // alone; one recorded on an earlier item does not appear.
        const auto montagem = LinhasDocumento(
            c, "select etmontagem.recno,vendadet.codigo,vendadet.descricao from etmontagem left join "
               "vendadet on "
               "vendadet.recno=etmontagem.id_vendadet where etmontagem.id_entrega=" +
                   ColocarAspas(e.value("recno")) + " order by etmontagem.recno desc limit 1");
        if (!montagem.empty()) {
            const LinhaDocumento& m = montagem.front();
            l.produto = m.value("codigo") + "  " + m.value("descricao").left(50);
            const auto assistencia = LinhasDocumento(
                c, "select tipo,date_format(prazosolucao,'%d/%m/%Y') as prazo,"
                   "date_format(solucionado,'%d/%m/%Y') as solucao from etmanutencao where id_montagem=" +
                       ColocarAspas(m.value("recno")) + " order by prazosolucao desc limit 1");
            if (!assistencia.empty()) {
                l.tipo = assistencia.front().value("tipo");
                l.prazo = assistencia.front().value("prazo");
                l.solucionado = assistencia.front().value("solucao");
            }
        }
        linhas.push_back(l);
    }
    return linhas;
}

// Gives the form in which two maker names are compared, not one to show: "D'ÁGUA" becomes "DáGUA".
QString NomeFabricanteComparado(const QString& nome)
{
    QString comparado;
    comparado.reserve(nome.size());
    for (const QChar c : nome) {
        if (c == '\'')
            continue;
        // Only the accented capitals are lowered: "É" and "é" are the same maker, "A" and "a" not.
        const bool acentuada = c.decompositionTag() == QChar::Canonical && c.isUpper();
        comparado += acentuada ? c.toLower() : c;
    }
    return comparado;
}

// Returns a piece to append to a where that already has a condition, in a query where recno names
// one column only. No maker asked for gives an empty text, meaning no filter. The names are
// compared here and not in SQL because both must pass through NomeFabricanteComparado.
QString CondicaoFabricanteMontagem(Connection& c, const QString& recnoEntrega, const QString& empresa,
                                   const QString& fabricante)
{
    if (fabricante.isEmpty())
        return {};
    const QString procurado = NomeFabricanteComparado(fabricante);
    QStringList aceitos;
    for (const LinhaDocumento& m : LinhasDocumento(
             c, "select etmontagem.recno,estoque.fornecedor from etmontagem "
                "left join vendadet on vendadet.recno=etmontagem.id_vendadet "
                "left join estoque on estoque.codigo=vendadet.codigo and estoque.empresa=" +
                    ColocarAspas(empresa) + " where etmontagem.id_entrega=" + ColocarAspas(recnoEntrega))) {
        // A product without a supplier is never the one asked for.
        const QString fornecedor = m.value("fornecedor");
        if (!fornecedor.isEmpty() && NomeFabricanteComparado(fornecedor) == procurado)
            aceitos << ColocarAspas(m.value("recno"));
    }
    // When no item matches, 0 fills the list: "in ()" is not valid SQL, and leaving the condition
    // out would list the items of all makers.
    return " and recno in (" + (aceitos.isEmpty() ? QString("0") : aceitos.join(',')) + ")";
}
