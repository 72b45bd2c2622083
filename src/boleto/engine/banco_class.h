#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/engine/descricao_banco.h"
#include "boleto/engine/registro.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class TZEDiBanco;
class TZEDiBoleto;
class TZEDiCedente;
class TZEDiTitulo;

using boleto::Decimal;

// The bank of the boleto component: its settings start from the chosen bank's description, and
// every operation follows that description: its tables, its records and its hooks, else the
// common behaviour (the ...Padrao operations, which a bank's hook may call in turn).
class TZEDiBancoClass
{
public:
    TZEDiBancoClass(TZEDiBanco* banco, const boleto::DescricaoBanco& descricao);

    const boleto::DescricaoBanco& Descricao() const { return *descricao_; }
    TZEDiBanco* ZEDiBanco;
    TZEDiBoleto& Boleto() const;
    TZEDiCedente& Cedente() const;
    boleto::Contexto Contexto(TZEDiTitulo* titulo = nullptr);
    // While a remittance is written, every record's context takes its date and time from the
    // file's one moment (nullptr ends that).
    void PartilharMomento(const boleto::Momento* momento) { momentoRemessa_ = momento; }
    // Raises the system's notice when the bank's rules are not in this installation.
    void ExigirDisponivel() const;
    // Refuses a layout the bank does not write, with the bank's own message.
    void ExigirLayout(TZEDiLayoutRemessa layout) const;

    int Digito;
    QString Nome;
    int Numero;
    int TamanhoAgencia;
    int TamanhoCarteira;
    int TamanhoConta;
    int TamanhoMaximoNossoNum;
    int TamanhoNumeroDocumento;
    QStringList OrientacoesBanco;
    QString CodigosMoraAceitos;
    QString CodigosGeracaoAceitos;
    int NumeroCorrespondente;
    int LayoutVersaoArquivo;
    int LayoutVersaoLote;
    int CasasDecimaisMoraJuros;
    int MultiplicadorInicialDV;
    int MultiplicadorFinalDV;
    int MultiplicadorAtualDV;
    QString IdentificacaoSistema;
    QString DensidadeGravacao;
    int QtdeRegistrosLote = 0;
    int QtdeTitulosLote = 0;
    Decimal ValorTotalTitulos;
    // The wallet, characteristic and value of each title the CNAB 240 batch wrote since its header,
    // for the trailers that total the titles by wallet or by characteristic.
    struct TituloDoLote
    {
        QString carteira;
        Decimal valor;
        TZEDiCaracTitulo caracteristica = tcSimples;
    };
    std::vector<TituloDoLote> TitulosLote;
    int TamanhoSequencialArquivo;

    // Identification, check digits, bar code and digitable line.
    QString GetLocalPagamento();
    QString CalcularDigitoCodigoBarras(const QString& codigo43);
    QString CalcularFatorVencimento(const QDate& vencimento) const;
    QString FormatarMoraJurosRemessa(int largura, const TZEDiTitulo& titulo) const;
    QString FormatarNossoNumero(TZEDiTitulo& titulo);
    QString MontarCampoLivre(TZEDiTitulo& titulo);
    std::pair<QString, QString> DefineNossoNumeroEDigito(TZEDiTitulo& titulo);
    QString CalcularDigitoVerificador(TZEDiTitulo& titulo);
    int CalcularTamMaximoNossoNumero(const QString& carteira, const QString& nossoNumero = {},
                                     const QString& convenio = {});
    QString MontarCodigoBarras(TZEDiTitulo& titulo);
    QString MontarLinhaDigitavel(const QString& codigoBarras, TZEDiTitulo& titulo);
    QString MontarCampoNossoNumero(TZEDiTitulo& titulo);
    QString MontarCampoCodigoCedente(TZEDiTitulo& titulo);
    QString MontarCampoCarteira(TZEDiTitulo& titulo);

    QString CalcularDigitoCodigoBarrasPadrao(const QString& codigo43);
    QString FormatarNossoNumeroPadrao(TZEDiTitulo& titulo);
    std::pair<QString, QString> DefineNossoNumeroEDigitoPadrao(TZEDiTitulo& titulo);
    QString CalcularDigitoVerificadorPadrao(TZEDiTitulo& titulo);
    QString MontarCodigoBarrasPadrao(TZEDiTitulo& titulo);
    QString MontarLinhaDigitavelPadrao(const QString& codigoBarras);
    QString MontarCampoNossoNumeroPadrao(TZEDiTitulo& titulo);
    QString MontarCampoCodigoCedentePadrao(TZEDiTitulo& titulo);

    // Codes of the title settings (each bank's records use them or their own).
    QString DefineEspecieDoc(TZEDiTitulo& titulo);
    QString DefineTipoSacado(const TZEDiTitulo& titulo) const;
    QString DefineTipoSacadoAvalista(const TZEDiTitulo& titulo) const;
    QString DefineTipoDocumento(const TZEDiTitulo& titulo) const;
    QString DefinePrazoBaixaDevolucao(TZEDiTitulo& titulo);
    QString DefineCaracTitulo(const TZEDiTitulo& titulo) const;
    QString DefineCodigoProtesto(const TZEDiTitulo& titulo) const;
    QString DefineTipoDiasProtesto(const TZEDiTitulo& titulo) const;
    QString DefineAceite(const TZEDiTitulo& titulo) const;
    QString DefineAceiteSimNao(const TZEDiTitulo& titulo) const;
    QString DefineCodigoMoraJuros(const TZEDiTitulo& titulo) const;
    QString DefineDataMoraJuros(const TZEDiTitulo& titulo, const QString& formato) const;
    QString DefineCodigoDesconto(const TZEDiTitulo& titulo) const;
    QString DefineDataDesconto(const TZEDiTitulo& titulo, const QString& formato) const;
    QString DefineCodigoMulta(const TZEDiTitulo& titulo) const;
    QString DefineDataMulta(const TZEDiTitulo& titulo, const QString& formato) const;
    QString DefineTipoInscricao() const;
    QString DefineResponsEmissao() const;
    QString DefineCampoConvenio(int largura) const;
    QString DefineCampoDigitoAgencia() const;
    QString DefineCampoDigitoConta() const;
    QString DefineCampoDigitoAgenciaConta() const;
    QString MontarCampoUsoReservadoHeader() const;
    QString DefineCodigoTransmissao() const;
    QString DefineTipoCarteira() const;
    QString TipoDescontoToString(int tipo) const;
    Decimal CalcularValorMoraJuros(const TZEDiTitulo& titulo) const;
    Decimal CalcularValorMultaRemessa(const TZEDiTitulo& titulo) const;

    // Beneficiary checks.
    void ValidarAgencia();
    void ValidarDigitoAgencia();
    void ValidarConta();
    void ValidarDigitoConta();
    void ValidarNomeCedente();
    void ValidarIndicadorSituacao();

    // Occurrence types and the bank's codes.
    TZEDiTipoOcorrencia CodOcorrenciaToTipo(int codigo);
    QString TipoOcorrenciaToCod(TZEDiTipoOcorrencia tipo);
    QString TipoOcorrenciaToDescricao(TZEDiTipoOcorrencia tipo);
    QString CodMotivoRejeicaoToDescricao(TZEDiTipoOcorrencia tipo, int motivo);
    QString CodMotivoRejeicaoToDescricaoTexto(TZEDiTipoOcorrencia tipo, const QString& motivo);
    QString CodComandoToDescricao(const QString& complemento);
    QString CodComplementoToDescricao(const QString& complemento);
    TZEDiTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
    QString TipoOcorrenciaToCodRemessa(TZEDiTipoOcorrencia tipo);

    // The code tables of the layout the boleto component is on.
    const boleto::TabelaOcorrencias& Ocorrencias() const;
    const boleto::TabelaComandos& Comandos() const;
    const boleto::TabelaMotivos& Motivos() const;
    TZEDiTipoOcorrencia CodOcorrenciaToTipoPadrao(int codigo) const;
    QString TipoOcorrenciaToCodPadrao(TZEDiTipoOcorrencia tipo) const;
    QString TipoOcorrenciaToDescricaoPadrao(TZEDiTipoOcorrencia tipo);
    QString CodMotivoPadrao(const boleto::TabelaMotivos& tabela, TZEDiTipoOcorrencia tipo,
                            const QString& motivo, bool porNumero) const;

    // Remittance records and return reading.
    void GerarRegistroHeader400(int numeroRemessa, QStringList& linhas);
    void GerarRegistroTransacao400(TZEDiTitulo& titulo, QStringList& linhas);
    void GerarRegistroTrailler400(QStringList& linhas);
    QString GerarRegistroHeader240(int numeroRemessa);
    QString GerarRegistroTransacao240(TZEDiTitulo& titulo);
    QString GerarRegistroTrailler240(const QStringList& entradas);
    // The same records written straight into the file's bytes (Windows-1252, accents removed when
    // semAcentos holds), each followed by its line end, one after the other in the caller's
    // string `registro`: no string and no list entry per record. `linhas` counts the file's lines
    // before the title; the count after its records is returned. A refused title leaves the bytes
    // as they were.
    int EscreverTransacao400(TZEDiTitulo& titulo, int linhas, QString& registro, QByteArray& bytes,
                             bool semAcentos);
    void EscreverTrailler400(int linhas, QString& registro, QByteArray& bytes, bool semAcentos);
    // Whether the title wrote any segment.
    bool EscreverTransacao240(TZEDiTitulo& titulo, QString& registro, QByteArray& bytes, bool semAcentos);
    // The batch's and the file's trailers after `entradas` entries (the header's and one per title),
    // as GerarRegistroTrailler240 writes them for a list of that size.
    QString GerarRegistroTrailler240De(qsizetype entradas);
    QString MontarRegistroMensagem(TZEDiTitulo& titulo, int registros);
    QString CalcularNomeArquivoRemessa();
    QString CalcularNomeArquivoRemessaPadrao();
    void LerRetorno400(const QStringList& linhas);
    void LerRetorno240(const QStringList& linhas);
    // The common readers, walking the bank's return tables or the ones given (a bank with more
    // than one form of file).
    void LerRetorno400Padrao(const QStringList& linhas, const boleto::Retorno400* retorno = nullptr);
    void LerRetorno240Padrao(const QStringList& linhas, const boleto::Retorno240* retorno = nullptr);
    bool ValidarDadosRetorno(const QString& agencia, const QString& conta, bool compararComConvenio,
                             const QString& cnpjCpf);
    // The wrong-bank message of the readers.
    [[noreturn]] void RecusarArquivoDeOutroBanco() const;

    // Where the common readers find their fields.
    int DefinePosicaoNossoNumeroRetorno() const;
    int DefineTamanhoNossoNumeroRetorno() const;
    QString DefineNossoNumeroRetorno(const QString& linha) const;
    int DefinePosicaoCarteiraRetorno() const;
    int DefineTamanhoContaRemessa() const
    {
        return descricao_->tamanhoContaRemessa > 0 ? descricao_->tamanhoContaRemessa : TamanhoConta;
    }
    int DefineTamanhoAgenciaRemessa() const { return TamanhoAgencia; }
    QString DefineSeuNumeroRetorno(const QString& linha) const;
    QString DefineNumeroDocumentoRetorno(const QString& linha) const;
    QString DefineCNPJCPFRetorno(const QString& linha) const;
    QString DefineDataOcorrencia(const QString& linha) const;
    void DefineRejeicaoComplementoRetorno(const QString& linha, TZEDiTitulo& titulo);

private:
    // A title's records (CNAB 400 details, CNAB 240 segments), each written into registro and
    // handed to guardar before the next one is written; without controles, with the control
    // characters left for guardar's encoding to replace (AcrescentarRegistroWindows1252).
    int escreverDetalhes400(TZEDiTitulo& titulo, int linhas, QString& registro,
                            const std::function<void(QString&)>& guardar, bool controles);
    bool escreverSegmentos240(TZEDiTitulo& titulo, QString& registro,
                              const std::function<void(QString&)>& guardar, bool controles);
    const boleto::DescricaoBanco* descricao_;
    const boleto::Momento* momentoRemessa_ = nullptr;
    const boleto::RegrasBanco& r() const { return descricao_->regras; }

    // A motive's text as its table gives it, read row by row.
    static QString motivoNaTabela(const boleto::TabelaMotivos& tabela, TZEDiTipoOcorrencia tipo,
                                  const QString& motivo, bool porNumero);
    // The texts of the motives already looked up in the description's own tables (which do not
    // change while the program runs): a return repeats the same few motives on every line.
    struct MotivoLido
    {
        const boleto::TabelaMotivos* tabela = nullptr;
        TZEDiTipoOcorrencia tipo{};
        bool porNumero = false;
        QString motivo;
        bool operator==(const MotivoLido&) const = default;
        friend size_t qHash(const MotivoLido& m, size_t semente)
        {
            return qHashMulti(semente, m.tabela, int(m.tipo), m.porNumero, m.motivo);
        }
    };
    mutable QHash<MotivoLido, QString> motivosLidos_;
    // The code last written for a type from the description's command table (also unchanging):
    // a remittance asks it of every title, nearly always for the same type.
    const boleto::TabelaComandos* codigoDoTipoTabela_ = nullptr;
    TZEDiTipoOcorrencia codigoDoTipoTipo_{};
    QString codigoDoTipo_;
    static QString codigoNaTabela(const boleto::TabelaComandos& comandos, TZEDiTipoOcorrencia tipo);
    // The same for the code of the last document kind written, from the description's table.
    const boleto::TabelaCodigos* especieTabela_ = nullptr;
    QString especieValor_;
    QString especieCodigo_;
};
