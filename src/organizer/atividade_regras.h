#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The activity organizer's rules without a window: numbering and inclusion, the listing clause
// of the filter with its privacy condition, the tree of the listing, the progress entries
// (seen, comments, complements, acknowledgement and alert), forwarding and take-over, the
// conclusion of an entry, the archive move and deletion. Every change written in more than one
// statement runs in one unit of work; every typed value goes into the SQL through ColocarAspas.

// The tables of a view: open activities or the archive.
struct TabelasAtividade
{
    QString atividade = "atendcli";
    QString andamento = "andamat";
    QString anexo = "atendclianexo";
    bool arquivo() const { return atividade == "concluid"; }
    static TabelasAtividade Abertas() { return {}; }
    static TabelasAtividade Arquivadas() { return {"concluid", "andamhs", "concluidanexo"}; }
};

// What the inclusion panel shows; a hidden input is not required.
struct VisibilidadeInclusao
{
    bool contato = true;
    bool prioridade = true;
    bool assunto = true;
    bool atividade = true;
    bool prazo = true;
};

struct NovaAtividade
{
    QString cliente;
    bool privado = false;
    QString contato;
    QString prioridade;
    QString assunto;
    QString resumoProblema;
    QString documento;
    QDateTime prazo;
    double total = 0;
    QString problema;
    QString responsavel;
    QStringList acompanhantes; // followers ticked by name
    QStringList setores;       // followers ticked by sector (replace the names when any)
};

struct ResultadoAtividade
{
    QString recusa; // message to follow the user's nickname; empty when done
    QString numero;
    // The input a refusal sends the clerk back to.
    enum class Campo { Nenhum, Contato, Prioridade, Assunto, Atividade, Prazo, Descricao, Responsavel };
    Campo campo = Campo::Nenhum;
};

// The next activity number: "AT-" + 8 digits + "/" + yy (14 characters); empty without a counter.
QString ProximoNumeroAtividade(Connection& conexao, const QDate& hoje);

// A responsible whose staff row has no sector cannot be chosen: the refusal (after the user's
// nickname), or empty.
QString RecusaResponsavelSemSetor(Connection& conexao, const QString& responsavel);

// Validates and writes the activity with its creator's, responsible's and followers' entries in
// one unit of work. The number is drawn from the shared counter ("AT-" + 8 digits + "/" + yy).
// `usuario` is the logged-in user, the creator; the company is his own row's sector (found by his
// code), else the current company.
ResultadoAtividade IncluirAtividade(Connection& conexao, const NovaAtividade& nova, const QString& usuario,
                                    const QDateTime& agora, bool replicarPrazo,
                                    const VisibilidadeInclusao& visivel = {});

// The staff who can be chosen: not "DOLMEX...", not dismissed, with a password, not on vacation
// today (their sector is listed all the same); the user always among the inclusion's names.
struct EquipeOrganizador
{
    QStringList nomes;    // the staff present today: the filter's and the forwarding's lists
    QStringList inclusao; // the same with the user, who may always choose himself in an inclusion
    QStringList setores;
};
EquipeOrganizador CarregarEquipeOrganizador(Connection& conexao, const QString& usuario, const QDate& hoje);

// The filter panel's inputs.
struct FiltroAtividade
{
    enum class Andamento { Nenhum, NaoVisto, PendenteConclusao, NaoCiente, Concluido, NaoConcluido };
    QString cliente, contato, documento, prioridade, versao, numero, criador, avisos, responsavel,
        resumoProblema, assunto, sistema, setor, empresa;
    QDate inicioAbertura, fimAbertura, inicioConclusao, fimConclusao, inicioPrazo, fimPrazo;
    QDateTime inicioAlerta, fimAlerta;
    bool atraso = false;
    bool naoConcluido = false;
    bool exibir50 = true;
    QString acompanhamento; // the progress person
    Andamento andamento = Andamento::Nenhum;
};

struct CondicaoAtividade
{
    QString condicao;  // placed after "from " + table + " "
    QString descricao; // "[Cliente = x]..." for the caption
    QString resumo;    // " (Cliente=x)..." for the listings' title
    // Activities saved under this listing that stay in the tree though the clause now leaves them
    // out (a changed customer, say); the next filter run starts without them.
    QList<qint64> mantidas;
};

// The listing clause. Every typed value is quoted, so no text can end its value and widen the
// privacy condition that hides other people's private activities from non-supervisors.
CondicaoAtividade MontarFiltroAtividade(const FiltroAtividade& filtro, const TabelasAtividade& tabelas,
                                        const QString& usuario, bool supervisor, const QDateTime& agora);

// The tree of a listing.
struct NoAtividade
{
    QString numero;
    QString cliente;
    QDateTime inicio;
    int imagem = 6; // 6 on time, 7 late, 8 private, 9 concluded
    QString texto(const QDateTime& agora) const;
};
struct ResponsavelArvore
{
    QString nome;
    int qtde = 0;
    QList<NoAtividade> atividades;
};
struct SetorArvore
{
    QString setor;
    int qtde = 0;
    QList<NoAtividade> atrasadas; // newest first
    QList<ResponsavelArvore> responsaveis;
};
struct ArvoreAtividade
{
    int total = 0;
    QList<SetorArvore> setores;
};
ArvoreAtividade MontarArvoreAtividade(Connection& conexao, const TabelasAtividade& tabelas,
                                      const QString& condicao, const QDateTime& agora,
                                      const QList<qint64>& mantidas = {});
// The number in a node's text ("AT-" + 11 characters), empty when the node is not an activity.
QString NumeroDoNo(const QString& texto);

// One progress entry as the grid shows it.
struct EntradaAndamento
{
    qint64 recno = 0;
    QString atendente;
    QDateTime inicio, lido, ciente, fim, prazo, alerta;
    QString andamento;
    bool criacao(const QString& criador) const; // the creator's record of the creation
};
QList<EntradaAndamento> EntradasDaAtividade(Connection& conexao, const TabelasAtividade& tabelas,
                                            const QString& numero, const QString& ordem = "Lido");

// The header fields the rules read.
struct Atividade
{
    qint64 recno = 0;
    QString numero, cliente, contato, prioridade, assunto, resumoProblema, atendente, responsavel, setor,
        objeto, problema, solucao, empresa;
    bool privado = false;
    double total = 0;
    QDateTime inicio, prazo, fim, retornoCliente;
    QDateTime alerta; // the activity's own alert time ("Hora Alertar"); no rule acts on it
};
Atividade LerAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero);

// Marks the person's own unseen entry as seen; true when it was.
bool MarcarVisto(Connection& conexao, qint64 recnoEntrada, const QString& usuario, const QDateTime& agora);

// A comment for the entry's person (new again for him, optional new deadline) copied into the
// user's own entry (created when missing), in one unit of work.
void ComentarAndamento(Connection& conexao, const QString& numero, qint64 recnoEntrada,
                       const QString& usuario, const QString& texto, const QDateTime& novoPrazo,
                       const QDateTime& agora);
// A complement of the description: the activity's text and every entry get the block and the
// entries become new again; a valid `novoPrazo` (the deadline box the responsible sees) becomes
// the deadline of the user's own entry. All in one unit of work.
void ComplementarAtividade(Connection& conexao, const QString& numero, const QString& usuario,
                           const QString& texto, const QDateTime& novoPrazo, const QDateTime& agora);

// The staff of the sectors (not dismissed, with a password) that are in `lista` (any when empty).
QStringList ApelidosDosSetores(Connection& conexao, const QStringList& setores, const QStringList& lista);

// Forwarding to a new responsible (when given) and followers, in one unit of work. Returns the
// refusal or empty.
QString EncaminharAtividade(Connection& conexao, const QString& numero, const QString& usuario,
                            const QString& novoResponsavel, const QStringList& acompanhantes,
                            const QString& texto, const QDateTime& prazo, const QDateTime& agora);
// The user takes over the responsibility. Returns the refusal or empty.
QString CapturarAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero,
                          const QString& usuario, const QDateTime& agora);

// The first alert acknowledges the entry; later ones move the alert. Returns the refusal or empty.
QString DefinirAlerta(Connection& conexao, qint64 recnoEntrada, const QDateTime& alerta,
                      const QDateTime& agora);

// The person concludes his entry (an empty seen or acknowledgement time is filled too); the
// responsible's entry writes the solution and concludes the activity, refused without a solution
// unless his entry was concluded already (a review of the solution); a valid `retorno` is the
// return to the customer. Archives when returned and no entry is open. Returns the refusal or empty.
QString ConcluirAndamento(Connection& conexao, qint64 recnoEntrada, const QString& solucao,
                          const QDateTime& retorno, const QDateTime& agora);

// The return to the customer: only the creator, the responsible or a supervisor; needs the
// solution and the conclusion. Returns the refusal or empty.
QString RetornarAoCliente(Connection& conexao, const QString& numero, const QString& usuario, bool supervisor,
                          const QDateTime& agora);

// Moves a returned activity without open entries to the archive tables in one unit of work;
// true when it moved.
bool ArquivarSeConcluida(Connection& conexao, const QString& numero, const QDateTime& agora);

// Emptying the conclusion of an open activity reopens it: one statement clears its `Fim`.
void ReabrirAtividade(Connection& conexao, qint64 recno);

// Why the activity cannot be deleted (no activity chosen, or it has progress entries), or empty.
// The screen asks this before its question; the right "parlenkexcluir" is the screen's to check.
QString RecusaExcluirAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero);

// Deletes an activity without entries, checking the entries again in its unit of work. Returns
// the refusal or empty.
QString ExcluirAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero);

// The logged-in user's own row says "SUPERVISOR": found by the user's code, since a nickname two
// staff rows share would lend one the other's type. A user whose row is gone is none.
bool UsuarioLogadoSupervisor(Connection& conexao);

// The receivables of an activity: its customer's and company's entries whose document begins
// with the number, from `recpag`, or from the history `hstconta` when all went there.
struct RecebiveisAtividade
{
    QString sql; // the listing statement (the boleto issue walks it)
    ResultSet linhas;
};
RecebiveisAtividade CarregarRecebiveis(Connection& conexao, const Atividade& atividade);
// The listed receivables that get a boleto: those whose customer is in the customer registry (by
// its trade name), in the listing's order; `semCadastro` counts the others, one notice each.
struct BoletosAtividade
{
    QStringList recnos;
    int semCadastro = 0;
};
BoletosAtividade RecebiveisParaBoleto(Connection& conexao, const RecebiveisAtividade& recebiveis);
// After the payment screen launched the receivables, the activity's description gains one line
// naming the first of them: "Pagamento <documento> R$ <valor>  Usuário:<usuario>". Nothing when
// none was launched.
void AnotarPagamentoNaAtividade(Connection& conexao, const TabelasAtividade& tabelas,
                                const Atividade& atividade, const RecebiveisAtividade& recebiveis,
                                const QString& usuario);
// Why the payment of the activity cannot be launched, or empty.
QString RecusaPagamento(const Atividade& atividade, bool temRecebiveis);

// Conclusion from the activity's own field: refused without a solution, or with a value and no
// receivable launched for the number yet. `campo` names the edit that takes the focus.
struct RecusaConclusao
{
    QString mensagem;
    enum class Campo { Nenhum, Solucao, Valor } campo = Campo::Nenhum;
};
RecusaConclusao RecusaConcluirAtividade(Connection& conexao, const Atividade& atividade);

// The customer, contact, priority and value of an activity are the creator's: anyone else but a
// supervisor changing one gets the refusal (after his nickname), else empty.
QString RecusaCamposDoCriador(const Atividade& original, const Atividade& editada, const QString& usuario,
                              bool supervisor);

// The activity's name is changed by its creator or responsible (not in the archive), or by
// anyone with the right "parlenkalteraratividade": the refusal (after the nickname), else empty.
QString RecusaAlterarNomeAtividade(const Atividade& original, const QString& usuario, bool arquivo);

// Saving the activity's header as edited on its page: the creator's fields (RecusaCamposDoCriador),
// the priority must be registered, the deadline moves by the creator or with the right
// "parlenkalterarprazo", a conclusion set from the field passes RecusaConcluirAtividade.
// One statement writes the header; a returned activity without open entries then moves to the
// archive in the same unit of work (an archived activity's header is rewritten where it is).
// `supervisor`: whether the user saving is one (the screen asks the user's own row). Returns the
// refusal (shown as it is) or empty.
QString GravarAtividade(Connection& conexao, const TabelasAtividade& tabelas, const Atividade& original,
                        const Atividade& editada, const QString& usuario, bool supervisor,
                        const QDateTime& agora);

// The deadline an activity name proposes: `agora` plus the whole days of its catalogue row;
// invalid when the name has none.
QDateTime PrazoProposto(Connection& conexao, const QString& nomeAtividade, const QDateTime& agora);

// What the inclusion learns of the party typed: a customer's contact ("fone-apelido") and history,
// and whether an open activity already names it.
struct ParteDaInclusao
{
    bool cliente = false;
    QString contato, historico;
    bool jaAberta = false;
};
ParteDaInclusao ConsultarParteInclusao(Connection& conexao, const QString& parte);
// Whether the party is the name (`Fantasia`) of a customer, a prospect, a reseller or a supplier:
// what the inclusion asks when the setting "parlenkclienteobrigatorio" is on.
bool ParteCadastrada(Connection& conexao, const QString& parte);
// The refusal of a party that is in none of them (after the user's nickname).
QString RecusaParteNaoCadastrada(const QString& parte);

// Deletes one progress entry of an open activity. Only a user with the right "parlenkexcluir", or
// the activity's creator or responsible while the entry is still open, may remove it: anyone
// else's click would erase another person's record. Returns the refusal (after the user's
// nickname) or empty.
QString ExcluirAndamento(Connection& conexao, const TabelasAtividade& tabelas, const Atividade& atividade,
                         const EntradaAndamento& entrada, const QString& usuario, bool direitoExcluir);
