/*
 * Reads and writes the visit bookings in `agenda`: it builds the week's grid, and books, changes,
 * reassigns, confirms and cancels visits. Booking, changing and reassigning first claim the staff
 * member's slot through ReservaHorarioAgenda and then write in one transaction, so the claim is
 * still held when the transaction ends. Those three return a refusal text, with an empty string
 * meaning the write was done. A visit whose document contains "AT" is tied to an activity, and
 * some of its changes are carried into `atendcli`, `andamat` or `recpag` within the same
 * transaction. Rows become a Visita in VisitaDaLinha alone.
 */
#include "organizer/agenda_visita_regras.h"

#include "core/config/settings.h"
#include "core/db/trava_nomeada.h"
#include "core/documents/atendimento.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "organizer/sql_organizador.h"
#include "platform/sql/transaction.h"

#include <iterator>

namespace {

// Null gives an invalid QDateTime, and so does text that departs from this format, such as a date
// without a time or the zero date. Callers test isValid().
QDateTime LerDataHoraSqlOrganizador(const std::optional<QString>& valor)
{
    return valor ? QDateTime::fromString(*valor, "yyyy-MM-dd hh:mm:ss") : QDateTime();
}

// The organizer activity a booking names gets a line of its progress entries (the automatic
// sender's excepted), read again by everyone involved.
void AnotarAtividadeAgenda(Connection& conexao, const QString& documento, const QString& nota,
                           const QDateTime& agora)
{
    if (!documento.contains("AT"))
        return;
    // The two coalesce calls guard against null: concat with a null would wipe out the whole
    // progress text, and a null `atendente` would make the "not like" null and skip the row.
    // Clearing `lido` and `fim` makes the activity unread and open again.
    conexao.execute("update andamat set inicio=" + DataHoraSqlOrganizador(agora) +
                    ",lido=null,fim=null,andamento=concat(coalesce(andamento,''),'\\r\\n'," +
                    ColocarAspas(nota) + ") where numero=" + ColocarAspas(documento) +
                    " and upper(coalesce(atendente,'')) not like 'DOLMEX%'");
}

// A staff member's slot (start) claimed on the server by this connection until the object goes
// and found free of any booking but `recno`: a second workstation asking for the same slot gets
// no claim and is refused, as is a slot already booked.
class ReservaHorarioAgenda
{
public:
    ReservaHorarioAgenda(Connection& conexao, const QString& vendedor, const QDateTime& inicio,
                         qint64 recno = 0)
        : trava_(conexao, AssuntoReservaAgenda(vendedor, inicio), 0)
    {
        // Without the claim the query is not run and the slot counts as taken. Only an equal start
        // clashes: visits at 09:00 and 09:30 stand side by side whatever the first one's end. With
        // recno 0 no booking is left out of the search, which is what a new visit needs.
        if (!trava_.obtida() ||
            !PrimeiroValorOrganizador(
                 conexao, "select recno from agenda where vendedor=" + ColocarAspas(vendedor) +
                              " and datainicio=" + DataHoraSqlOrganizador(inicio) +
                              (recno ? " and recno<>" + QString::number(recno) : QString()) + " limit 0,1")
                 .isEmpty())
            recusa_ = ", já existe visita para [" + vendedor + "] no dia e horário [" +
                      inicio.toString("dd/MM/yyyy hh:mm:ss") + "] não é possível Duplicar !!!";
    }
    // The refusal when the slot is taken, else empty.
    const QString& recusa() const { return recusa_; }

private:
    // The claim lasts as long as this member, so a caller that goes on to write must keep the
    // object in a named variable until its transaction has ended.
    const TravaNomeada trava_;
    QString recusa_;
};

Visita VisitaDaLinha(const ResultSet& r)
{
    Visita v;
    if (r.rows.empty())
        return v;
    const auto& linha = r.rows.front();
    // Finds a column by name, ignoring case. A column absent from the result reads the same as a
    // null one, so the fields below fall back to empty, 0 or an invalid date.
    auto campo = [&](const char* nome) -> std::optional<QString> {
        for (size_t i = 0; i < r.columns.size(); ++i)
            if (r.columns[i].name.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0)
                return linha[i];
        return std::nullopt;
    };
    v.recno = campo("recno").value_or("0").toLongLong();
    v.fantasia = campo("fantasia").value_or(QString());
    v.vendedor = campo("vendedor").value_or(QString());
    v.inicio = LerDataHoraSqlOrganizador(campo("datainicio"));
    v.fim = LerDataHoraSqlOrganizador(campo("datafim"));
    v.contato = campo("contato").value_or(QString());
    v.valor = campo("valor").value_or("0").toDouble();
    v.documento = campo("vendagerada").value_or(QString());
    v.observacao = TextoBlobOrganizador(campo("observacao"));
    v.conclusao = TextoBlobOrganizador(campo("conclusao"));
    v.local = campo("local").value_or(QString());
    // Joins the moment and the person as "dd/MM/yyyy hh:mm - name". It is empty only when both are
    // lacking; a name without a valid date gives " - " and the name.
    auto momento = [&](const char* quem, const char* quando) {
        const QDateTime d = LerDataHoraSqlOrganizador(campo(quando));
        const QString nome = campo(quem).value_or(QString()).trimmed();
        if (nome.isEmpty() && !d.isValid())
            return QString();
        return d.toString("dd/MM/yyyy hh:mm") + " - " + nome;
    };
    v.marcou = momento("quemmarcou", "datahoramarcou");
    v.confirmou = momento("quemconfirmou", "datahoraconfirmado");
    return v;
}

// What a change of the booking writes, compared.
bool MesmaVisita(const Visita& a, const Visita& b)
{
    // Who booked and who confirmed are left out, so a confirmation made meanwhile does not count
    // as a change. The exact comparison of `valor` holds because a visit from LerVisita went
    // through the same conversion of the same column.
    return a.recno == b.recno && a.fantasia == b.fantasia && a.vendedor == b.vendedor &&
           a.inicio == b.inicio && a.fim == b.fim && a.contato == b.contato && a.valor == b.valor &&
           a.documento == b.documento && a.observacao == b.observacao && a.conclusao == b.conclusao &&
           a.local == b.local;
}

} // namespace

QString AssuntoReservaAgenda(const QString& vendedor, const QDateTime& inicio)
{
    // The name is put in upper case so that two spellings of one staff member claim the same slot.
    // The ISO format stops at the seconds, so milliseconds make no difference.
    return "agenda." + vendedor.toUpper() + "|" + inicio.toString(Qt::ISODate);
}

QDate SegundaDaSemana(const QDate& data)
{
    // Counted from Sunday = 1 to Saturday = 7, Monday is the date less (day - 2).
    const int dia = data.dayOfWeek() % 7 + 1;
    // A Wednesday is day 4 and goes back 2 days; a Monday is day 2 and stays. A Sunday is day 1,
    // so -(1 - 2) moves it one day forward, to the Monday after it.
    return data.addDays(-(dia - 2));
}

QStringList EquipeAgenda(Connection& conexao, const QString& setor, bool medica)
{
    // A null `exibiragendavisita` counts as shown: only an explicit 'N' hides someone. Whoever has
    // a dismissal filled in is left out.
    QString sql =
        "select distinct nome from vendedor where (exibiragendavisita<>'N' or exibiragendavisita is null)"
        " and (demissao='' or demissao is null)";
    if (medica)
        sql += " and tipo='medico'";
    // An empty sector means no filter, which matches the empty first entry of SetoresAgenda.
    if (!setor.isEmpty())
        sql += " and setor=" + ColocarAspas(setor);
    QStringList nomes;
    for (const auto& linha : conexao.query(sql + " order by nome").rows)
        if (linha[0] && !linha[0]->isEmpty())
            nomes << *linha[0];
    return nomes;
}

QList<LinhaSemana> MontarSemana(Connection& conexao, const QDate& segunda, const QString& vendedor,
                                const QStringList& equipe)
{
    const QDateTime de(segunda, QTime(0, 0, 1));
    // Six days on from `segunda` closes a span of seven days, which keeps the day index computed
    // below between 0 and 6.
    const QDateTime ate(segunda.addDays(6), QTime(23, 59, 59));
    QString sql =
        "select vendedor,datainicio,fantasia,datahoraconfirmado,datafim from agenda where datainicio>=" +
        DataHoraSqlOrganizador(de) + " and datainicio<=" + DataHoraSqlOrganizador(ate);
    if (!vendedor.isEmpty())
        sql += " and vendedor=" + ColocarAspas(vendedor);
    QList<LinhaSemana> linhas;
    // The order by recno decides which of two bookings in one cell remains: the one with the
    // highest recno, since it is read last.
    for (const auto& r : conexao.query(sql + " order by recno").rows) {
        const QDateTime inicio = LerDataHoraSqlOrganizador(r[1]);
        const QString nome = r[0].value_or(QString());
        const QString hora = inicio.time().toString("hh:mm:ss");
        // A line of the grid is one staff member at one time of day, not one visit: starts at
        // 09:00 on Monday and on Thursday share a line and fill cells 0 and 3.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaSemana& l) {
            return l.vendedor.compare(nome, Qt::CaseInsensitive) == 0 && l.hora == hora;
        });
        // The append may move the list's storage, so the iterator is taken again from the end
        // afterwards.
        if (it == linhas.end()) {
            linhas.append({nome, hora, {}, {}, {}});
            it = linhas.end() - 1;
        }
        // Two bookings of one slot on one day: the last one read takes the cell.
        const auto dia = size_t(segunda.daysTo(inicio.date()));
        it->clientes[dia] = r[2].value_or(QString());
        // Only whether the two dates are null matters here, not their values: a stored
        // confirmation moment marks the cell confirmed and a stored end marks it concluded.
        it->confirmado[dia] = r[3].has_value();
        it->concluido[dia] = r[4].has_value();
    }
    // Members of the team with no visit in the week still get a line, with an empty hour, so the
    // grid can show them as free. When one staff member is asked for, the others are skipped.
    for (const QString& nome : equipe) {
        if (!vendedor.isEmpty() && nome.compare(vendedor, Qt::CaseInsensitive) != 0)
            continue;
        const bool tem = std::any_of(linhas.begin(), linhas.end(), [&](const LinhaSemana& l) {
            return l.vendedor.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (!tem)
            linhas.append({nome, {}, {}, {}, {}});
    }
    // The hours are zero-padded text, so comparing them as strings gives the order of time:
    // "09:00:00" comes before "10:30:00".
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaSemana& a, const LinhaSemana& b) {
        return std::pair(a.vendedor.toUpper(), a.hora) < std::pair(b.vendedor.toUpper(), b.hora);
    });
    return linhas;
}

QString VisitaDuplicada(Connection& conexao, const QString& vendedor, const QDateTime& inicio, qint64 recno)
{
    // The temporary releases its claim at the end of this statement, after the text was copied
    // out. The answer is only a check of the moment; saving has to claim the slot again.
    return ReservaHorarioAgenda(conexao, vendedor, inicio, recno).recusa();
}

QString AgendarVisita(Connection& conexao, Visita& v, const QString& usuario, const QDateTime& agora)
{
    // The refusals in their order: the staff member, the slot taken, the year, the observation.
    if (v.vendedor.trimmed().isEmpty())
        return ", Nome do Funcionário não pode ficar em Branco !!!";
    // Held until the function returns, past the transaction below, so that another station cannot
    // pass the same check before this booking is stored.
    const ReservaHorarioAgenda reserva(conexao, v.vendedor, v.inicio);
    if (!reserva.recusa().isEmpty())
        return reserva.recusa();
    // Compares calendar years, not twelve months: a day in the next year passes whatever its
    // month, and one in the year after that is refused.
    if (v.inicio.date().year() > agora.date().year() + 1)
        return ", O ano da visita não pode ser pra mais de 1 ano !!!";
    if (v.observacao.trimmed().isEmpty())
        return ", não é possível gerar Agendamento sem descrever a Observação !!!";
    const bool concluida = v.fim.isValid();
    // A booking entered already concluded needs its report while the organizer's visit activity is
    // in use (its definition active).
    if (concluida && v.conclusao.trimmed().isEmpty() &&
        !PrimeiroValorOrganizador(conexao, "select recno from icatividade where nomeatividade="
                                           "'Agendamento de Visita' and ativo='S' limit 0,1")
             .isEmpty())
        return ", não é possível concluir um atendimento sem descrever a Conclusão !!!";
    // The activity's number, the activity and the booking are one unit: a booking that fails
    // takes back the activity opened for it and its number, and an activity that fails leaves no
    // booking behind. The visit learns its document and key only once the unit has committed. A
    // refused activity is told to the user once the unit has ended: until then it holds the
    // document counter every workstation draws its numbers from.
    QString documento = v.documento;
    // The document starts from the visit's own at the beginning of each run, so a number drawn in
    // a run that was undone cannot reach another one.
    const auto gravar = [&]() -> qint64 {
        documento = v.documento;
        // A visit entered already concluded opens no activity. Neither does one whose client
        // already has a visit activity due at midnight of that day; the booking then keeps the
        // document it came with.
        if (!concluida) {
            const QString existe = PrimeiroValorOrganizador(
                conexao, "select recno from atendcli where ResumoProblema='Agendamento de Visita' and "
                         "prazoconclusao=" +
                             DataHoraSqlOrganizador(QDateTime(v.inicio.date(), QTime(0, 0))) +
                             " and Cliente=" + ColocarAspas(v.fantasia) + " limit 0,1");
            if (existe.isEmpty()) {
                QString empresa = PrimeiroValorOrganizador(
                    conexao,
                    "select empresa from vendedor where nome=" + ColocarAspas(v.vendedor) + " limit 0,1");
                // The name may belong to a reseller instead of a staff member, so `revenda` is
                // searched when `vendedor` gives no company.
                if (empresa.isEmpty())
                    empresa = PrimeiroValorOrganizador(
                        conexao, "select empresa from revenda where fantasia=" + ColocarAspas(v.vendedor) +
                                     " limit 0,1");
                QString responsavel = PrimeiroValorOrganizador(
                    conexao,
                    "select apelido from vendedor where nome=" + ColocarAspas(v.vendedor) + " limit 0,1");
                // Without a nickname on record, the user making the booking becomes the one
                // responsible.
                if (responsavel.isEmpty())
                    responsavel = usuario;
                QString numero;
                // The number is drawn for the session's company when there is one, while the
                // activity itself is registered under the company found above.
                ProximoNumeroDocumento(EmpresaUsuario.isEmpty() ? empresa : EmpresaUsuario, "AT", "concluid",
                                       {}, numero);
                // The order of the conditions counts: without a number nothing is registered, and
                // only a registered activity can lend its number, and then only to a visit that
                // has no document of its own. The value goes as text with a decimal comma, 1234.5
                // as "1234,50". If no activity results, the booking is still inserted.
                if (!numero.isEmpty() &&
                    RegistrarAtendimento(numero, "Agendamento de Visita", "NORMAL", "NIVARO", "9.99.999",
                                         v.fantasia, v.contato, v.observacao, documento,
                                         v.inicio.toString("dd/MM/yyyy hh:mm:ss"), usuario, responsavel,
                                         QString::number(v.valor, 'f', 2).replace('.', ','), empresa) &&
                    documento.isEmpty())
                    documento = numero;
            }
        }
        conexao.execute(
            "insert into agenda (fantasia,vendedor,contato,valor,datainicio,datafim,vendagerada,quemmarcou,"
            "datahoramarcou,conclusao,local,observacao) values (" +
            ListaAspas({v.fantasia, v.vendedor, v.contato}) + "," + QString::number(v.valor, 'f', 4) + "," +
            DataHoraSqlOrganizador(v.inicio) + "," + DataHoraSqlOrganizador(v.fim) + "," +
            ListaAspas({documento, usuario}) + "," + DataHoraSqlOrganizador(agora) + "," +
            ListaAspas({v.conclusao, v.local, v.observacao}) + ")");
        // Read right after the insert on the same connection, before another insert could replace
        // the id.
        return qint64(conexao.lastInsertId());
    };
    qint64 recno = 0;
    // The exception is thrown on after the notice, so the caller gets no refusal text in this
    // case, and `v` still has its old document and key.
    try {
        recno = RunInTransaction(conexao, gravar);
    } catch (const AtividadeNaoRegistrada& recusa) {
        AvisarAtividadeNaoRegistrada(recusa);
        throw;
    }
    v.documento = documento;
    v.recno = recno;
    return {};
}

QString AlterarVisita(Connection& conexao, const Visita& v, const QString& usuario, const QDateTime& agora,
                      const Visita* lida)
{
    if (v.vendedor.trimmed().isEmpty())
        return ", Nome do Funcionário não pode ficar em Branco !!!";
    if (v.inicio.isValid() && v.inicio.date().year() > agora.date().year() + 1)
        return ", O ano da visita não pode ser pra mais de 1 ano !!!";
    // A visit moved to another staff member or time claims its new slot as a booking does.
    const ReservaHorarioAgenda reserva(conexao, v.vendedor, v.inicio, v.recno);
    // The claim was made with the visit's own recno, so a visit that keeps its slot is not refused
    // because of itself.
    if (!reserva.recusa().isEmpty())
        return reserva.recusa();
    // Unlike a new booking, a change to concluded needs its report whether or not the visit
    // activity is in use.
    if (v.fim.isValid() && v.conclusao.trimmed().isEmpty())
        return ", não é possível concluir um agendamento sem descrever a Conclusão !!!";
    return RunInTransaction(conexao, [&]() -> QString {
        // With `lida` null the comparison is skipped and the last writer wins. "for update" holds
        // the row until the transaction ends, so nothing can change between the comparison and the
        // update. A visit deleted meanwhile reads as an empty Visita and differs from the one that
        // was opened.
        if (lida &&
            !MesmaVisita(*lida, VisitaDaLinha(conexao.query("select * from agenda where recno=" +
                                                            QString::number(v.recno) + " for update"))))
            return ", a visita foi alterada em outra estação, abra-a de novo !!!";
        conexao.execute(
            "update agenda set fantasia=" + ColocarAspas(v.fantasia) +
            ",vendedor=" + ColocarAspas(v.vendedor) + ",datainicio=" + DataHoraSqlOrganizador(v.inicio) +
            ",valor=" + QString::number(v.valor, 'f', 4) + ",datafim=" + DataHoraSqlOrganizador(v.fim) +
            ",contato=" + ColocarAspas(v.contato) + ",vendagerada=" + ColocarAspas(v.documento) +
            ",conclusao=" + ColocarAspas(v.conclusao) + ",local=" + ColocarAspas(v.local) +
            ",observacao=" + ColocarAspas(v.observacao) + " where recno=" + QString::number(v.recno));
        // Other documents end here with the booking's update done, because the empty return is the
        // success answer.
        if (!v.documento.contains("AT-"))
            return {};
        // A concluded visit also closes its activity, at the moment of saving and not at the
        // visit's own end. For one still open the fragment is empty, and both columns keep what
        // they hold.
        conexao.execute(
            "update atendcli set " +
            (v.fim.isValid() ? "fim=" + DataHoraSqlOrganizador(agora) +
                                   ",retornocliente=" + DataHoraSqlOrganizador(agora) + ","
                             : QString()) +
            "problema=" + ColocarAspas(v.observacao) + ",total=" + QString::number(v.valor, 'f', 2) +
            ",prazoconclusao=" + DataHoraSqlOrganizador(v.inicio) + ",solucao=" + ColocarAspas(v.conclusao) +
            " where numero=" + ColocarAspas(v.documento));
        AnotarAtividadeAgenda(conexao, v.documento,
                              v.fim.isValid() ? "<- Visita Concluída por " + usuario + " ->"
                                              : "<- Alteração feita por " + usuario + " ->",
                              agora);
        return {};
    });
}

QString TrocarVendedorVisita(Connection& conexao, qint64 recno, const QString& vendedor)
{
    const QString alterada = ", a visita foi alterada em outra estação, abra-a de novo !!!";
    const QString chave = QString::number(recno);
    // Read without a lock, only to learn which slot to claim for the new staff member; the
    // transaction reads it again before it writes.
    const ResultSet lida = conexao.query("select datainicio from agenda where recno=" + chave);
    if (lida.rows.empty())
        return alterada;
    const std::optional<QString> inicio = lida.rows.front().front();
    const ReservaHorarioAgenda reserva(conexao, vendedor, LerDataHoraSqlOrganizador(inicio), recno);
    if (!reserva.recusa().isEmpty())
        return reserva.recusa();
    return RunInTransaction(conexao, [&]() -> QString {
        // The slot checked is the one stored: a visit moved to another time meanwhile is refused.
        const ResultSet agora =
            conexao.query("select datainicio from agenda where recno=" + chave + " for update");
        // Compares the raw stored text, null included, so no conversion can hide a difference. A
        // visit deleted meanwhile gets the same refusal.
        if (agora.rows.empty() || agora.rows.front().front() != inicio)
            return alterada;
        conexao.execute("update agenda set Vendedor=" + ColocarAspas(vendedor) + " where recno=" + chave);
        return {};
    });
}

void ConfirmarVisita(Connection& conexao, qint64 recno, const QString& usuario, const QDateTime& agora)
{
    // The confirmation and its note in the activity stand or fall together. Confirming again
    // replaces the earlier user and moment.
    RunInTransaction(conexao, [&] {
        conexao.execute("update agenda set quemconfirmou=" + ColocarAspas(usuario) + ",datahoraconfirmado=" +
                        DataHoraSqlOrganizador(agora) + " where recno=" + QString::number(recno));
        const QString documento = PrimeiroValorOrganizador(
            conexao, "select vendagerada from agenda where recno=" + QString::number(recno));
        AnotarAtividadeAgenda(conexao, documento, "<- Confirmada Visita por " + usuario + " ->", agora);
    });
}

// The result does not tell whether a visit was deleted: true means that a receivable went with it.
bool CancelarVisita(Connection& conexao, qint64 recno)
{
    return RunInTransaction(conexao, [&] {
        // The document has to be read before the booking is deleted, since it is the only link to
        // the receivable.
        const QString documento = PrimeiroValorOrganizador(
            conexao, "select vendagerada from agenda where recno=" + QString::number(recno));
        bool financeiro = false;
        // Besides choosing the visits with an activity, this test keeps an empty document away
        // from the prefix search below, where "%" alone would match every document.
        if (documento.contains("AT")) {
            // Only a receivable still open goes with the visit: one already received is the record of
            // money taken in, and deleting it would leave the cash and the customer's account apart.
            const QString receber = PrimeiroValorOrganizador(
                conexao, "select recno from recpag where documento like " + ColocarAspas(documento + "%") +
                             " and tipo=2 and (datapagamento is null or datapagamento<'1900-01-02')"
                             " limit 0,1");
            if (!receber.isEmpty()) {
                conexao.execute("delete from recpag where recno=" + ColocarAspas(receber));
                financeiro = true;
            }
        }
        conexao.execute("delete from agenda where recno=" + ColocarAspas(QString::number(recno)));
        return financeiro;
    });
}

Visita LerVisita(Connection& conexao, qint64 recno)
{
    // A recno that is not found gives an empty Visita, not an error. The result can serve later as
    // the `lida` of AlterarVisita.
    return VisitaDaLinha(conexao.query("select * from agenda where recno=" + QString::number(recno)));
}

Visita LerVisita(Connection& conexao, const QString& vendedor, const QString& fantasia,
                 const QDateTime& inicio)
{
    // The three values must match exactly, the start to the second. With no order given, the
    // server chooses which of several equal rows comes back.
    return VisitaDaLinha(conexao.query("select * from agenda where vendedor=" + ColocarAspas(vendedor) +
                                       " and fantasia=" + ColocarAspas(fantasia) +
                                       " and datainicio=" + DataHoraSqlOrganizador(inicio) + " limit 0,1"));
}

QStringList SetoresAgenda(Connection& conexao, bool medica)
{
    // The first entry is empty on purpose: handed to EquipeAgenda, it lists the staff of all
    // sectors.
    QStringList setores{QString()};
    // Blank sectors are dropped, but the others are added untrimmed, so that EquipeAgenda compares
    // with the value as stored. `exibiragendavisita` is not looked at here, so a listed sector can
    // yield no staff there.
    for (const auto& linha :
         conexao
             .query("select distinct setor from vendedor where (demissao='' or demissao is null)" +
                    QString(medica ? " and tipo='medico'" : "") + " order by setor")
             .rows)
        if (linha[0] && !linha[0]->trimmed().isEmpty())
            setores << *linha[0];
    return setores;
}

bool AgendaMedica()
{
    // The comparison is exact, accent and capital included; any other text, or none, means the
    // agenda is not medical.
    return Settings().text("TipoClinica") == QString::fromUtf8("Médica");
}

QString ConferirDocumentoAgenda(Connection& conexao, const QString& documento)
{
    // The table name is joined in as it stands, so it must be one of the fixed names below; the
    // document typed by the user goes through ColocarAspas.
    const auto existe = [&](const char* tabela) {
        return !conexao
                    .query(QString("select recno from ") + tabela +
                           " where numero=" + ColocarAspas(documento) + " limit 0,1")
                    .rows.empty();
    };
    const bool venda = documento.contains("VN") || documento.contains("PD");
    const bool os = documento.contains("OS") || documento.contains("OR");
    // A table is queried only when the document bears its mark. One with no mark passes unchecked,
    // and one with marks of both kinds must exist in both tables.
    if ((venda && !existe("venda")) || (os && !existe("os")))
        return ", não foi encontrado Movimento com o número [" + documento + "]";
    return {};
}

QList<QPair<QString, QString>> DadosClienteAgenda(Connection& conexao, const QString& fantasia)
{
    // The order of this table rules both the select list and the reading of the row: entry i is
    // column i of the result. A new field needs only a line here, provided both client tables have
    // the column.
    static const std::pair<const char*, const char*> campos[] = {
        {"Apelido", "Contato"},
        {"FoneComercial", "Fone Comercial"},
        {"FoneResidencial", "Fone Residencial"},
        {"Fax", "Fax"},
        {"Endereco", "Endereço"},
        {"Bairro", "Bairro"},
        {"Cidade", "Cidade"},
        {"Estado", "Estado"},
        {"Email", "E-mail"},
        {"Atividade", "Ramo de Atividade"},
        {"Referencia", "Referência"},
        {"TipoCli", "Tipo de Cliente"},
        {"Identidade", "Identidade"},
        {"Extra1", "ClienteExtra1"},
        {"Extra2", "ClienteExtra2"},
        {"Codigo", "Código"},
    };
    QStringList colunas;
    for (const auto& [coluna, rotulo] : campos)
        colunas << QString::fromLatin1(coluna);
    QList<QPair<QString, QString>> dados;
    if (fantasia.trimmed().isEmpty())
        return dados;
    // `cliente` is searched first and `clipot` only when it has no such name. The first table with
    // a row ends the search, so the two are not mixed.
    for (const char* tabela : {"cliente", "clipot"}) {
        const ResultSet r = conexao.query("select " + colunas.join(',') + " from " + tabela +
                                          " where fantasia=" + ColocarAspas(fantasia) + " limit 0,1");
        if (r.rows.empty())
            continue;
        for (size_t i = 0; i < std::size(campos); ++i) {
            QString rotulo = QString::fromUtf8(campos[i].second);
            // The two extra fields take their captions from the global settings.
            if (rotulo.startsWith("ClienteExtra")) {
                // The label itself is the setting's key. With "ClienteExtra1" unset or blank, the
                // caption is "Extra " and the label's last character: "Extra 1".
                const QString titulo = Settings().text(rotulo).trimmed();
                rotulo = titulo.isEmpty() ? "Extra " + rotulo.right(1) : titulo;
            }
            // A null column still gives a pair, with empty text, so the list has all 16 entries
            // when the client is found and none otherwise.
            dados << qMakePair(rotulo, r.rows.front()[i].value_or(QString()));
        }
        break;
    }
    return dados;
}
