#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One network (acquirer) known to PayGo: its PayGo code, the names the two PayGo gateways give
// it, its code for the SAT CF-e card group and its CNPJ.
struct TZEDiTEFPayGoRede
{
    QString CNPJ;
    int CodigoPayGo = 0;
    int CodigoSAT = 0;
    QString NomePayGoIP;
    QString NomePayGoWeb;

    void Limpar() { *this = TZEDiTEFPayGoRede(); }
    // The SAT code as the card group writes it: at least three digits ("012", "999").
    QString CodigoSATTexto() const;
};

// The PayGo networks: "RedesPayGo.txt" in the program's folder when it exists (it replaces the
// whole built-in table), otherwise the copy built into the program. Loaded on first lookup.
class TZEDiTEFPayGoTabelaRedes
{
public:
    explicit TZEDiTEFPayGoTabelaRedes(const QString& nomeArquivo = {}, const QString& nomeRecurso = {});

    QString NomeArquivo;
    QString NomeRecurso;
    bool Carregada() const { return carregada_; }

    bool Carregar();
    bool CarregarDoArquivo();
    bool CarregarDoRecurso();
    void CarregarDeLista(const QStringList& linhas);

    const TZEDiTEFPayGoRede* BuscarPorCodigo(int codigo);
    const TZEDiTEFPayGoRede* BuscarPorNomePayGoWeb(const QString& nome);

    int Count() const { return int(redes_.size()); }
    const TZEDiTEFPayGoRede& operator[](int i) const { return *redes_.at(size_t(i)); }

private:
    void CarregarSeNecessario();

    std::vector<std::unique_ptr<TZEDiTEFPayGoRede>> redes_;
    bool carregada_ = false;
};

// The table the response parsers use (main thread only, loaded lazily).
TZEDiTEFPayGoTabelaRedes& TabelaRedesPayGo();

// A text resource built into the card engine, by name; raises EZEDiTEFErro when the program
// has no resource of that name.
QString RecursoTextoTef(const QString& nome);
